// The record manager's edits on any record file: the fuzzed bytes start with a record list, read
// through the record data file reader; the bytes after the list are a script of the manager's
// edits (moves by every offset with one or several records selected, delete, add, sort, edit,
// import), each made through the manager's own list edits and rules. After every edit no record
// may be lost, duplicated or changed (a move moves exactly the selected records), and a save
// and reopen must give the list back: as a record data file after each edit, as a project at
// the end.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzMemoryFile.h"
#include "model/BaseMultiple.h"
#include "model/TextLimits.h"
#include "tools/record_manager/AddRecordRules.h"
#include "tools/record_manager/RecordListEdits.h"
#include "tools/record_manager/RecordTextEdit.h"

namespace {

using namespace vellumora;
using tools::RecordTexts;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// A folder of the harness's own for the saves (which go through a temporary file and a
// rename, so an in-memory file cannot take them), in memory where the system offers it.
struct SaveFolder {
  std::string path;
  SaveFolder() {
    std::string pattern =
        std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/fuzz-records-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    path = pattern;
  }
  ~SaveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The list with each record's identity beside it: ids are never reused, so a record that is
// lost or duplicated shows in the ids, and one that changed shows against its id's text.
struct TrackedList {
  RecordTexts records;
  std::vector<int> ids;
  std::vector<std::string> text_of_id;

  void Append(std::string record) {
    ids.push_back(static_cast<int>(text_of_id.size()));
    text_of_id.push_back(record);
    records.push_back(std::move(record));
  }
  int Count() const { return static_cast<int>(records.size()); }

  void CheckIntact() const {
    Check(records.size() == ids.size());
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    Check(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    for (size_t i = 0; i < records.size(); ++i) {
      Check(records[i] == text_of_id[static_cast<size_t>(ids[i])]);
      // Nothing longer than a file may hold comes in, so every save opens again.
      Check(!tools::RecordTooLong(records[i]));
    }
  }
};

// The ids as texts, so that the list edits move them exactly as they move the records.
RecordTexts IdTexts(const std::vector<int>& ids) {
  RecordTexts texts;
  for (int id : ids) texts.push_back(std::to_string(id));
  return texts;
}
std::vector<int> IdsOf(const RecordTexts& texts) {
  std::vector<int> ids;
  for (const std::string& text : texts) ids.push_back(std::stoi(text));
  return ids;
}

// One or several positions, ascending, as the list view hands them over.
std::vector<int> Selection(FuzzedDataProvider& script, int count) {
  std::vector<int> selected;
  if (count == 0) return selected;
  switch (script.ConsumeIntegralInRange(0, 2)) {
    case 0:
      selected.push_back(script.ConsumeIntegralInRange(0, count - 1));
      break;
    case 1: {  // a block
      const int first = script.ConsumeIntegralInRange(0, count - 1);
      const int last = script.ConsumeIntegralInRange(first, count - 1);
      for (int p = first; p <= last; ++p) selected.push_back(p);
      break;
    }
    default: {  // scattered
      const int picks = script.ConsumeIntegralInRange(1, 8);
      for (int i = 0; i < picks; ++i)
        selected.push_back(script.ConsumeIntegralInRange(0, count - 1));
      std::sort(selected.begin(), selected.end());
      selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
      break;
    }
  }
  return selected;
}

// A text the user might type.
std::string TypedText(FuzzedDataProvider& script) { return script.ConsumeRandomLengthString(64); }

// A text at the edge of the length cap, with carriage returns (which are not stored) in it.
std::string TextAtTheCap(FuzzedDataProvider& script) {
  const int returns = script.ConsumeIntegralInRange(0, 3);
  const int stored = model::kMaxTextBytes - 1 + script.ConsumeIntegralInRange(0, 2);
  std::string text(static_cast<size_t>(stored), 'x');
  for (int i = 0; i < returns; ++i) text.insert(text.begin() + i * 7, '\r');
  return text;
}

void Move(TrackedList& list, FuzzedDataProvider& script) {
  const int count = list.Count();
  std::vector<int> selected = Selection(script, count);
  if (selected.empty()) return;
  // The strip's six offsets, or any other.
  const int strip[] = {-count, -10, -1, 1, 10, count};
  const int offset = script.ConsumeBool() ? strip[script.ConsumeIntegralInRange(0, 5)]
                                          : script.ConsumeIntegralInRange(-2 * count, 2 * count);
  const int moved_by = std::clamp(offset, -selected.front(), count - 1 - selected.back());

  const std::vector<int> before = list.ids;
  tools::MoveResult result = tools::MoveRecords(list.records, selected, offset);
  RecordTexts id_texts = IdTexts(list.ids);
  tools::MoveRecords(id_texts, selected, offset);
  list.ids = IdsOf(id_texts);
  list.CheckIntact();

  // The selected records moved by the clamped offset, the others kept their order.
  std::vector<int> others_before;
  std::vector<int> others_after;
  for (int p = 0; p < count; ++p) {
    if (!std::binary_search(selected.begin(), selected.end(), p))
      others_before.push_back(before[p]);
  }
  for (size_t i = 0; i < selected.size(); ++i) {
    Check(result.selected[i] == selected[i] + moved_by);
    Check(list.ids[result.selected[i]] == before[selected[i]]);
  }
  for (int p = 0; p < count; ++p) {
    if (!std::binary_search(result.selected.begin(), result.selected.end(), p)) {
      others_after.push_back(list.ids[p]);
    }
  }
  Check(others_after == others_before);
  Check(result.scroll_to ==
        (moved_by == 0 ? -1 : (moved_by > 0 ? selected.back() : selected.front()) + moved_by));
}

void Delete(TrackedList& list, FuzzedDataProvider& script) {
  std::vector<int> selected = Selection(script, list.Count());
  std::vector<int> kept;
  for (int p = 0; p < list.Count(); ++p) {
    if (!std::binary_search(selected.begin(), selected.end(), p)) kept.push_back(list.ids[p]);
  }
  tools::DeleteRecords(list.records, selected);
  list.ids = kept;
  list.CheckIntact();
}

void Add(TrackedList& list, FuzzedDataProvider& script, bool at_cap) {
  std::vector<int> selected = Selection(script, list.Count());
  const int count = list.Count();
  tools::AddRecordRules rules(selected.empty() ? count : selected.front(),
                              selected.empty() ? -1 : selected.back(), count);
  const auto position = static_cast<tools::AddPosition>(script.ConsumeIntegralInRange(0, 3));
  const std::string text = at_cap ? TextAtTheCap(script) : TypedText(script);
  if (!rules.Enabled(position) || !tools::AddRecordRules::Refusal(text).empty()) return;
  const int index = rules.InsertIndex(position);
  Check(index >= 0 && index <= count);
  std::string record = tools::WithoutCarriageReturns(text);
  list.records.insert(list.records.begin() + index, record);
  list.ids.insert(list.ids.begin() + index, static_cast<int>(list.text_of_id.size()));
  list.text_of_id.push_back(std::move(record));
  list.CheckIntact();
}

void Edit(TrackedList& list, FuzzedDataProvider& script, bool at_cap) {
  if (list.Count() == 0) return;
  const int row = script.ConsumeIntegralInRange(0, list.Count() - 1);
  const std::string old_text = list.records[row];
  tools::RecordTextEdit edit(old_text);
  // OK with nothing typed hands back the editor's bytes as loaded.
  const std::string typed =
      at_cap ? TextAtTheCap(script) : (script.ConsumeBool() ? old_text : TypedText(script));
  const std::string edited = edit.Result(typed);
  if (edited == old_text) return;
  Check(edited.find('\r') == std::string::npos);
  if (!tools::RecordTextEdit::Refusal(edited).empty()) return;
  list.records[row] = edited;
  list.ids[row] = static_cast<int>(list.text_of_id.size());
  list.text_of_id.push_back(edited);
  list.CheckIntact();
}

void Sort(TrackedList& list, FuzzedDataProvider& script) {
  const int line = script.ConsumeIntegralInRange(0, 3);
  const bool descending = script.ConsumeBool();
  tools::SortRecordsByLine(list.records, line, descending);
  // Where each record should be: ordered by its line, byte for byte, equal lines keeping their
  // order.
  std::vector<std::string_view> keys;
  for (int id : list.ids) keys.push_back(tools::RecordLine(list.text_of_id[id], line));
  std::vector<int> order(static_cast<size_t>(list.Count()));
  for (int p = 0; p < list.Count(); ++p) order[p] = p;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return descending ? keys[b] < keys[a] : keys[a] < keys[b];
  });
  std::vector<int> sorted_ids;
  for (int p : order) sorted_ids.push_back(list.ids[p]);
  list.ids = sorted_ids;
  list.CheckIntact();
  for (int p = 1; p < list.Count(); ++p) {
    auto previous = tools::RecordLine(list.records[p - 1], line);
    auto current = tools::RecordLine(list.records[p], line);
    Check(descending ? !(previous < current) : !(current < previous));
  }
}

void Import(TrackedList& list, FuzzedDataProvider& script) {
  const auto mode = static_cast<tools::ShowMode>(script.ConsumeIntegralInRange(0, 2));
  const int incoming_count = script.ConsumeIntegralInRange(1, 4);
  RecordTexts incoming;
  std::vector<int> incoming_ids;
  for (int i = 0; i < incoming_count; ++i) {
    incoming.push_back(script.ConsumeRandomLengthString(32));
    incoming_ids.push_back(static_cast<int>(list.text_of_id.size()));
    list.text_of_id.push_back(incoming.back());
  }
  std::vector<int> ids;
  if (mode == tools::ShowMode::kPrepend) ids = incoming_ids;
  if (mode != tools::ShowMode::kReplace) ids.insert(ids.end(), list.ids.begin(), list.ids.end());
  if (mode != tools::ShowMode::kPrepend) {
    ids.insert(ids.end(), incoming_ids.begin(), incoming_ids.end());
  }
  tools::ShowRecords(list.records, std::move(incoming), mode);
  list.ids = ids;
  list.CheckIntact();
}

// The list taken into a project, saved and opened again.
void SaveAndReopen(const TrackedList& list, const std::string& folder, bool records_only) {
  model::BaseMultiple project;
  project.records_only = records_only;
  tools::TakeListInto(list.records, project);
  Check(project.current_record == (list.records.empty() ? -1 : 0));
  const std::string path = folder + (records_only ? "/list.vqmd" : "/list.vqm");
  Check(project.SaveAs(path));
  Check(!tools::ListDiffers(list.records, project.records));
  model::BaseMultiple reopened;
  int32_t version = 0;
  Check(reopened.Open(path, records_only, &version, nullptr));
  Check(!tools::ListDiffers(list.records, reopened.records));
  Check(reopened.current_record == project.current_record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzMemoryFile input;
  static SaveFolder folder;
  input.Fill(data, size);

  model::BaseMultiple opened;
  int32_t version = 0;
  if (!opened.Open(input.Path(), true, &version, nullptr)) return 0;
  TrackedList list;
  size_t consumed = 4;
  for (const std::string& record : opened.records) {
    consumed += 4 + record.size();
    list.Append(record);
  }
  // The reader took no record longer than a file may hold.
  if (list.Count() > 4096) return 0;

  FuzzedDataProvider script(data + consumed, size - consumed);
  for (int step = 0; step < 64 && script.remaining_bytes() > 0; ++step) {
    // A text at the length cap ends the script: every later save would write it again.
    bool at_cap = false;
    switch (script.ConsumeIntegralInRange(0, 15)) {
      case 0:
      case 1:
      case 2:
      case 3:
        Move(list, script);
        break;
      case 4:
      case 5:
        Delete(list, script);
        break;
      case 6:
      case 7:
        Add(list, script, false);
        break;
      case 8:
      case 9:
        Edit(list, script, false);
        break;
      case 10:
      case 11:
        Sort(list, script);
        break;
      case 12:
      case 13:
      case 14:
        Import(list, script);
        break;
      default:
        at_cap = true;
        if (script.ConsumeBool()) {
          Add(list, script, true);
        } else {
          Edit(list, script, true);
        }
        break;
    }
    SaveAndReopen(list, folder.path, true);
    if (at_cap) break;
  }
  // And once as a whole project, whose record list ends the file.
  SaveAndReopen(list, folder.path, false);
  return 0;
}
