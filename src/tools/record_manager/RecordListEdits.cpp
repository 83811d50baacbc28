/*
 * In-place edits on the vector of record texts that the manager works on. They cover reading one
 * line of a record, joining imported records, moving a selection by an offset, sorting by one
 * line, deleting selected rows, comparing with and copying into the project's stored records, and
 * the length test. MoveRecords and DeleteRecords read their selection vectors as ascending.
 */
#include "tools/record_manager/RecordListEdits.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "util/AllocationFailure.h"

namespace vellumora::tools {

std::string_view RecordLine(std::string_view record, int line) {
  size_t start = 0;
  for (int i = 0; i < line; ++i) {
    size_t end = record.find('\n', start);
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
  size_t end = record.find('\n', start);
  std::string_view text = record.substr(start, end == std::string_view::npos ? end : end - start);
  // The carriage return of a CRLF ending is dropped, so sorting and display treat CRLF and LF
  // records alike.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

bool ShowRecords(RecordTexts& list, RecordTexts incoming, ShowMode mode) {
  // Records shown in an empty list are taken over as they are, not copied.
  if (mode == ShowMode::kReplace || list.empty()) {
    list = std::move(incoming);
    return true;
  }
  // The joined list is made in new memory before any record moves into it: when that memory
  // is not there, neither list has changed.
  return util::FalseOnAllocationFailure([&] {
    if (mode == ShowMode::kPrepend) {
      incoming.insert(incoming.end(), std::make_move_iterator(list.begin()),
                      std::make_move_iterator(list.end()));
      // For prepend the old records are moved after the incoming ones, and the joined vector
      // replaces the list.
      list = std::move(incoming);
    } else {
      list.insert(list.end(), std::make_move_iterator(incoming.begin()),
                  std::make_move_iterator(incoming.end()));
    }
    return true;
  });
}

MoveResult MoveRecords(RecordTexts& list, const std::vector<int>& selected, int offset) {
  MoveResult result;
  result.selected = selected;
  const int count = static_cast<int>(list.size());
  if (count == 0 || selected.empty()) return result;
  const int first = selected.front();
  const int last = selected.back();
  // The offset is clamped so the block stays inside the list. For example, selection 1..3 of 5
  // moved by +10 becomes +1 and ends at 2..4.
  if (first + offset < 0) offset = -first;
  if (last + offset > count - 1) offset = count - 1 - last;
  // A clamped offset of zero means the block already touches that end, and nothing changes.
  if (offset == 0) return result;

  // Selected records go to their shifted slots first, then the others fill the free slots in their
  // old order. For example, with A B C D E, C selected and offset −2, C takes slot 0 and A B D E
  // fill 1..4, giving C A B D E.
  RecordTexts moved(static_cast<size_t>(count));
  std::vector<bool> is_selected(static_cast<size_t>(count), false);
  std::vector<bool> is_taken(static_cast<size_t>(count), false);
  for (size_t i = 0; i < selected.size(); ++i) {
    const int from = selected[i];
    const int to = from + offset;
    is_selected[from] = true;
    is_taken[to] = true;
    moved[to] = std::move(list[from]);
    result.selected[i] = to;
  }
  int place = 0;
  for (int p = 0; p < count; ++p) {
    if (is_selected[p]) continue;
    while (is_taken[place]) ++place;
    moved[place++] = std::move(list[p]);
  }
  list = std::move(moved);
  // The scroll target is the block's edge in the direction of travel, so the moved end comes into
  // view.
  result.scroll_to = (offset > 0 ? last : first) + offset;
  return result;
}

void SortRecordsByLine(RecordTexts& list, int line, bool descending) {
  std::vector<std::string_view> keys;
  keys.reserve(list.size());
  for (const std::string& record : list) keys.push_back(RecordLine(record, line));
  std::vector<int> order(list.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps records with equal keys in their present order. This holds when
  // descending too, since the comparison is mirrored rather than the result reversed.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return descending ? keys[b] < keys[a] : keys[a] < keys[b];
  });
  RecordTexts sorted;
  sorted.reserve(list.size());
  // The key views point into the records moved out here; they are not read after the sort.
  for (int index : order) sorted.push_back(std::move(list[index]));
  list = std::move(sorted);
}

void DeleteRecords(RecordTexts& list, const std::vector<int>& selected) {
  size_t next = 0;  // the next selected position to drop
  size_t kept = 0;
  for (size_t p = 0; p < list.size(); ++p) {
    // One forward pass compacts the kept records. selected must be ascending and free of
    // duplicates, or later entries are never matched.
    if (next < selected.size() && static_cast<size_t>(selected[next]) == p) {
      ++next;
      continue;
    }
    if (kept != p) list[kept] = std::move(list[p]);
    ++kept;
  }
  list.resize(kept);
}

bool ListDiffers(const RecordTexts& list, const model::RecordArray& stored) {
  // A count mismatch is enough; otherwise the records are compared one by one in order.
  if (static_cast<int64_t>(list.size()) != stored.Count()) return true;
  return !std::equal(list.begin(), list.end(), stored.begin());
}

bool RecordTooLong(std::string_view record) {
  return record.size() > static_cast<size_t>(model::kMaxTextBytes);
}

void TakeListInto(const RecordTexts& list, model::BaseMultiple& project) {
  project.records.Clear();
  project.records.Reserve(static_cast<int32_t>(list.size()));
  for (const std::string& record : list) project.records.AppendBytes(record);
  // The first record becomes current, or −1 when the list is empty.
  project.current_record = project.records.Empty() ? -1 : 0;
}

std::string WithoutCarriageReturns(std::string_view text) {
  // Copied a line at a time: a record may be a megabyte of text.
  std::string copy;
  copy.reserve(text.size());
  size_t start = 0;
  for (size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', start)) {
    copy.append(text.substr(start, cr - start));
    start = cr + 1;
  }
  // The tail after the last carriage return, or the whole text when there is none.
  copy.append(text.substr(start));
  return copy;
}

}  // namespace vellumora::tools
