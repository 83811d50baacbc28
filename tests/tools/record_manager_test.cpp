// The record manager's rules without its window: files opened, saved, closed, imported and
// exported for real in a folder of the test's own; every question and file dialog answered from
// a script (an unexpected one fails the test).

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>

#include "controls/ScriptedFileDialogService.h"
#include "model/BaseMultiple.h"
#include "model/HugeRecordLists.h"
#include "model/TextLimits.h"
#include "platform/ScriptedMessageBoxService.h"
#include "support/AddressSpaceCeiling.h"
#include "support/BmpFixture.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "tools/record_manager/AddRecordRules.h"
#include "tools/record_manager/RecordManager.h"
#include "tools/record_manager/RecordTextEdit.h"

namespace vellumora::tools {
namespace {

using controls::FileDialogKind;
using util::MessageResult;
using vellumora::testing::ReadFileBytes;

// Stands in for the manager's window: each Run method answers from a queue or field that the test
// fills, and records what the manager passed in. An empty queue fails the test and returns
// nullopt, which the manager gets as a cancelled dialog.
class ScriptedView : public RecordManagerView {
 public:
  std::vector<int> SelectedRows() const override { return selected; }
  // Overwrites the same field that SelectedRows returns, so after a command the test reads the
  // manager's new selection from `selected` and the scrolled row from `scroll_to`.
  void SelectRows(const std::vector<int>& rows, int scroll) override {
    selected = rows;
    scroll_to = scroll;
  }
  // The rules are kept before the answer is popped, so a test can check which positions the
  // manager offered, as with add_rules[0] below. A nullopt pushed into `adds` plays Cancel.
  std::optional<NewRecord> RunAddRecord(const AddRecordRules& rules) override {
    EXPECT_FALSE(adds.empty()) << "unexpected Add dialog";
    if (adds.empty()) return std::nullopt;
    add_rules.push_back(rules);
    std::optional<NewRecord> answer = adds.front();
    adds.pop_front();
    return answer;
  }
  std::optional<std::string> RunEditRecord(const std::string& bytes) override {
    EXPECT_FALSE(edits.empty()) << "unexpected Edit dialog";
    // Set before the empty check, so even an unexpected Edit records the bytes the manager handed
    // over; the byte round-trip test compares them with the stored record.
    edited_from = bytes;
    if (edits.empty()) return std::nullopt;
    std::optional<std::string> answer = edits.front();
    edits.pop_front();
    return answer;
  }
  // The mode is not consumed: one value answers every Import until the test resets it. While it is
  // unset, any request for the mode fails the test.
  std::optional<ShowMode> RunImportRecords() override {
    EXPECT_TRUE(import_mode.has_value()) << "unexpected Import dialog";
    return import_mode;
  }
  void ShowPath(const std::string& path) override { shown_path = path; }
  void EnableEditing(bool enable) override { editing = enable; }
  void End(bool accepted) override { ended = accepted; }

  std::vector<int> selected;
  int scroll_to = -1;
  std::deque<std::optional<NewRecord>> adds;
  std::vector<AddRecordRules> add_rules;
  std::deque<std::optional<std::string>> edits;
  std::string edited_from;
  std::optional<ShowMode> import_mode;
  std::string shown_path;
  bool editing = false;
  // Stays nullopt until End is called, so tests reset it between cases to tell "not ended" from
  // "ended with false".
  std::optional<bool> ended;
};

// Each string is appended as raw bytes, in order. current_record is set to 0 even when the list is
// empty.
model::BaseMultiple ProjectWith(const std::vector<std::string>& records) {
  model::BaseMultiple project;
  for (const std::string& record : records) project.records.AppendBytes(record);
  project.current_record = 0;
  return project;
}

// Copies the records into plain strings, so gtest can compare them with vector literals.
std::vector<std::string> Texts(const model::RecordArray& records) {
  return std::vector<std::string>(records.begin(), records.end());
}

class RecordManagerTest : public ::testing::Test {
 protected:
  // manager_ is declared last, so the message service, file service and view it takes already
  // exist when it is built; the third service slot is left null.
  RecordManagerTest() : manager_({&messages_, &files_, nullptr}, view_) {}

  // Fails the test if any scripted message or file choice was never asked for; Done fills `why`
  // with the reason.
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
  }

  // A record data file (or a project with .vqm) holding those records.
  std::string WriteFile(const std::string& name, const std::vector<std::string>& records) {
    model::BaseMultiple project = ProjectWith(records);
    // The extension picks the file kind: "list.vqmd" is written as a records-only data file, while
    // "page.vqm" or "other.vqm" is written as a project.
    project.records_only = name.ends_with(".vqmd");
    std::string path = work_.File(name);
    EXPECT_TRUE(project.SaveAs(path));
    return path;
  }

  void OpenInManager(const std::string& path) {
    // The scripted file dialog must hold its answer before the manager asks, so the path is queued
    // before Open runs.
    files_.ExpectChoose(FileDialogKind::kOpen, path);
    manager_.Open();
  }

  // Reads the model's stored bytes, not the decoded text its display shows.
  const RecordTexts& List() const { return manager_.Model().Records(); }

  vellumora::testing::TempProgramFolder program_;
  vellumora::testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedFileDialogService files_;
  ScriptedView view_;
  RecordManager manager_;
};

// One record with CR LF and the single byte 0xE9, one in UTF-8. All three must load, move and save
// without being rewritten.
TEST_F(RecordManagerTest, UntouchedRecordsRoundTripByteForByte) {
  const std::vector<std::string> records = {"first\r\nline", "Caf\xE9\r\n1252",
                                            "\xC3\xA9t\xC3\xA9"};
  const std::string path = WriteFile("bytes.vqmd", records);
  const std::string before = ReadFileBytes(path);
  // An empty reference name starts file mode with no project to refuse.
  manager_.StartForFile("");
  OpenInManager(path);
  EXPECT_EQ(List(), records);
  EXPECT_FALSE(manager_.IsModified());
  // The list's display decodes, its storage does not.
  EXPECT_EQ(manager_.Model().data(manager_.Model().index(1, 0)).toString(),
            QString::fromUtf8("Caf\xC3\xA9"));

  // Move a record down and back: the list is as loaded and saves the same bytes.
  view_.selected = {0};
  manager_.RunCommand(RecordManager::kCmdDown1);
  EXPECT_TRUE(manager_.IsModified());
  manager_.RunCommand(RecordManager::kCmdUp1);
  // Down then Up returns the list to its loaded order, and the modified flag clears again. The
  // flag follows the list's content, not a count of edits.
  EXPECT_FALSE(manager_.IsModified());

  // Edit the last one only; the others keep their bytes in the saved file.
  view_.selected = {2};
  // The edited text reaches the file with its CR LF kept. The Add path, by contrast, stores the
  // text with carriage returns removed.
  view_.edits.push_back(std::string("new\r\ntext"));
  manager_.Edit();
  EXPECT_EQ(view_.edited_from, records[2]);
  manager_.Save();
  model::BaseMultiple saved;
  int32_t version = 0;
  ASSERT_TRUE(saved.Open(path, true, &version, nullptr));
  EXPECT_EQ(Texts(saved.records),
            (std::vector<std::string>{records[0], records[1], "new\r\ntext"}));
  EXPECT_NE(ReadFileBytes(path), before);
}

TEST_F(RecordManagerTest, CloseForgetsTheFileAndOpenRefusals) {
  const std::string path = WriteFile("list.vqmd", {"a", "b"});
  const std::string reference = WriteFile("page.vqm", {"p"});
  // Before any file is loaded, editing stays off and Save and the line sorts are disabled.
  manager_.StartForFile(reference);
  EXPECT_FALSE(view_.editing);
  EXPECT_FALSE(manager_.CommandEnabled(RecordManager::kCmdSave));
  EXPECT_FALSE(manager_.CommandEnabled(RecordManager::kCmdAscendLine1));

  // Three refusals follow, each with its own message: the page's own project, a name without a
  // record-file extension, and a file that does not exist. None of them loads anything.
  files_.ExpectChoose(FileDialogKind::kOpen, reference);
  messages_.Expect(RecordManager::kCurrentProject);
  manager_.Open();
  files_.ExpectChoose(FileDialogKind::kOpen, work_.File("notes.txt"));
  messages_.Expect(RecordManager::kWrongOpenExtension);
  manager_.Open();
  files_.ExpectChoose(FileDialogKind::kOpen, work_.File("missing.vqmd"));
  messages_.Expect(RecordManager::kCannotOpen);
  manager_.Open();
  EXPECT_FALSE(manager_.Loaded());

  OpenInManager(path);
  EXPECT_TRUE(view_.editing);
  EXPECT_EQ(view_.shown_path, path);
  EXPECT_TRUE(manager_.CommandEnabled(RecordManager::kCmdExport));
  // Opening the path that is already loaded gives kAlreadyOpen rather than loading it again.
  files_.ExpectChoose(FileDialogKind::kOpen, path);
  messages_.Expect(RecordManager::kAlreadyOpen);
  manager_.Open();

  // A changed list asks before closing; Cancel keeps it.
  view_.selected = {0};
  messages_.Expect(RecordManager::kDeleteQuestion, MessageResult::Yes);
  manager_.Delete();
  messages_.Expect("Save change ?", MessageResult::Cancel);
  // Cancel makes Close return false and keeps the one remaining record. No then closes without
  // writing, since the same file later opens with both records. It also clears the shown path and
  // turns editing off.
  EXPECT_FALSE(manager_.Close());
  EXPECT_EQ(List().size(), 1u);
  messages_.Expect("Save change ?", MessageResult::No);
  EXPECT_TRUE(manager_.Close());
  EXPECT_TRUE(List().empty());
  EXPECT_FALSE(manager_.Loaded());
  EXPECT_FALSE(view_.editing);
  EXPECT_EQ(view_.shown_path, "");
  // Save after Close writes nothing; the same file opens again.
  manager_.RunCommand(RecordManager::kCmdSave);
  OpenInManager(path);
  EXPECT_EQ(List(), (RecordTexts{"a", "b"}));

  // Opening another file closes this one with its own question.
  const std::string other = WriteFile("other.vqm", {"x"});
  view_.selected = {1};
  messages_.Expect(RecordManager::kDeleteQuestion, MessageResult::Yes);
  manager_.Delete();
  files_.ExpectChoose(FileDialogKind::kOpen, other);
  // With "b" deleted, Yes saves list.vqmd before other.vqm loads. Reopening the data file then
  // finds only "a".
  messages_.Expect("Save change before open another file?", MessageResult::Yes);
  manager_.Open();
  EXPECT_EQ(List(), (RecordTexts{"x"}));
  model::BaseMultiple saved;
  int32_t version = 0;
  ASSERT_TRUE(saved.Open(path, true, &version, nullptr));
  EXPECT_EQ(Texts(saved.records), (std::vector<std::string>{"a"}));
}

TEST_F(RecordManagerTest, AddEditDeleteAndTheirRefusals) {
  // Project mode hides Open and Close and shows Import, because the list comes from the page's
  // project rather than a file.
  manager_.StartForProject(ProjectWith({"a", "b", "c"}));
  EXPECT_EQ(manager_.Caption(), std::string(RecordManager::kProjectCaption));
  EXPECT_FALSE(manager_.CommandShown(RecordManager::kCmdOpen));
  EXPECT_FALSE(manager_.CommandShown(RecordManager::kCmdClose));
  EXPECT_TRUE(manager_.CommandShown(RecordManager::kCmdImport));

  struct AddCase {
    std::vector<int> selected;
    AddPosition position;
    const char* text;
    int index;
  };
  // Worked through from a, b, c: First with nothing selected goes to 0 (f a b c), and Last to 4.
  // Before rows 1–2 (be's spot) inserts at 1. After rows 1–2, which by then are "be" and "a",
  // inserts at 3. The result is f be a af b c l\nx.
  const AddCase adds[] = {
      {{}, AddPosition::kFirst, "f", 0},
      {{}, AddPosition::kLast, "l\r\nx", 4},
      {{1, 2}, AddPosition::kBefore, "be", 1},
      {{1, 2}, AddPosition::kAfter, "af", 3},
  };
  for (const AddCase& c : adds) {
    view_.selected = c.selected;
    view_.adds.push_back(NewRecord{c.text, c.position});
    manager_.Add();
    // After each add, the manager selects only the new row. The stored text loses its carriage
    // returns, so "l\r\nx" is kept as "l\nx".
    EXPECT_EQ(view_.selected, std::vector<int>{c.index}) << c.text;
    EXPECT_EQ(List()[c.index], WithoutCarriageReturns(c.text));
  }
  EXPECT_EQ(List(), (RecordTexts{"f", "be", "a", "af", "b", "c", "l\nx"}));
  // With nothing selected only First and Last are offered.
  EXPECT_TRUE(view_.add_rules[0].Enabled(AddPosition::kFirst));
  EXPECT_FALSE(view_.add_rules[0].Enabled(AddPosition::kBefore));
  EXPECT_FALSE(view_.add_rules[0].Enabled(AddPosition::kAfter));

  view_.selected = {};
  // Edit needs exactly one selected row: none and two both give kSelectOneToEdit. Delete and Move
  // with nothing selected each have their own message.
  messages_.Expect(RecordManager::kSelectOneToEdit);
  manager_.Edit();
  view_.selected = {0, 1};
  messages_.Expect(RecordManager::kSelectOneToEdit);
  manager_.Edit();
  messages_.Expect(RecordManager::kSelectToDelete);
  view_.selected = {};
  manager_.Delete();
  messages_.Expect(RecordManager::kSelectToMove);
  manager_.Move(1);
  view_.selected = {0, 6};
  // Rows 0 and 6 are "f" and "l\nx". No keeps all seven records, and Yes removes both.
  messages_.Expect(RecordManager::kDeleteQuestion, MessageResult::No);
  manager_.Delete();
  EXPECT_EQ(List().size(), 7u);
  messages_.Expect(RecordManager::kDeleteQuestion, MessageResult::Yes);
  manager_.Delete();
  EXPECT_EQ(List(), (RecordTexts{"be", "a", "af", "b", "c"}));
}

TEST_F(RecordManagerTest, ApplyAndTheWindowsCloseInProjectMode) {
  // `ended` is what End received: absent when the window stays open. `taken` is whether the page's
  // project got the moved order.
  struct Case {
    bool modify;
    MessageResult answer;
    std::optional<bool> ended;
    bool taken;
  };
  const Case cases[] = {
      {true, MessageResult::Yes, true, true},
      // No ends the dialog without a change for the page.
      {true, MessageResult::No, false, false},
      {true, MessageResult::Cancel, std::nullopt, false},
  };
  for (const Case& c : cases) {
    for (bool by_apply : {true, false}) {
      view_.ended.reset();
      manager_.StartForProject(ProjectWith({"a", "b"}));
      view_.selected = {0};
      // Moving row 0 down by one turns a, b into b, a. The question then differs: Apply asks
      // kApplyQuestion, and closing the window asks kExitQuestionProject.
      manager_.Move(1);
      messages_.Expect(
          by_apply ? RecordManager::kApplyQuestion : RecordManager::kExitQuestionProject, c.answer);
      if (by_apply) {
        manager_.RunCommand(RecordManager::kCmdApply);
      } else {
        manager_.CloseWindow();
      }
      EXPECT_EQ(view_.ended, c.ended);
      const std::vector<std::string> expected =
          c.taken ? std::vector<std::string>{"b", "a"} : std::vector<std::string>{"a", "b"};
      EXPECT_EQ(Texts(manager_.Project().records), expected);
    }
  }
  view_.ended.reset();
  manager_.StartForProject(ProjectWith({"a"}));
  // With nothing changed, Apply only says kNotModified and keeps the window open. Closing then
  // asks nothing and ends with false.
  messages_.Expect(RecordManager::kNotModified);
  manager_.Apply();
  EXPECT_FALSE(view_.ended.has_value());
  EXPECT_TRUE(manager_.CloseWindow());
  EXPECT_EQ(view_.ended, false);
}

// A record longer than a record file holds is refused where it would come in (added, edited or
// imported), in both modes, and the list stays as it was; the longest one comes in and the
// saved file opens again.
TEST_F(RecordManagerTest, RecordsTooLongForAFileAreRefused) {
  // longest is exactly kMaxTextBytes bytes, and too_long is one byte more.
  const std::string longest(model::kMaxTextBytes, 'x');
  const std::string too_long = longest + "y";
  for (bool file_mode : {false, true}) {
    SCOPED_TRACE(file_mode ? "file mode" : "project mode");
    // The file is rewritten on every pass, so file mode always opens a, b.
    const std::string path = WriteFile("list.vqmd", {"a", "b"});
    if (file_mode) {
      manager_.StartForFile("");
      OpenInManager(path);
    } else {
      manager_.StartForProject(ProjectWith({"a", "b"}));
    }
    view_.selected = {1};
    // Both Add and Edit (of selected row 1) show kRecordTooLong. The list and the modified flag
    // stay as they were.
    view_.adds.push_back(NewRecord{too_long, AddPosition::kLast});
    messages_.Expect(kRecordTooLong);
    manager_.Add();
    view_.edits.push_back(too_long);
    messages_.Expect(kRecordTooLong);
    manager_.Edit();
    EXPECT_EQ(List(), (RecordTexts{"a", "b"}));
    EXPECT_FALSE(manager_.IsModified());

    view_.adds.push_back(NewRecord{longest, AddPosition::kLast});
    manager_.Add();
    EXPECT_EQ(List().size(), 3u);
    if (file_mode) {
      // Saving and reopening shows that a record at the cap is written and read back whole.
      manager_.Save();
      model::BaseMultiple saved;
      int32_t version = 0;
      ASSERT_TRUE(saved.Open(path, true, &version, nullptr));
      EXPECT_EQ(Texts(saved.records), (std::vector<std::string>{"a", "b", longest}));
    }
  }
}

// Importing a file with a record too long for a record file keeps the list; the message is the
// manager's own, or the reader's refusal where the reader already turns such a file down.
TEST(RecordManagerImport, AFileWithARecordTooLongIsNotImported) {
  // Accepts any message and keeps its text and caption. This lets the test allow either of two
  // refusals, which a script of exact expected messages could not.
  class Recorded : public util::MessageBoxService {
   public:
    MessageResult Show(const std::string& text, const std::string& caption, util::MessageButtons,
                       util::MessageIcon) override {
      shown.emplace_back(text, caption);
      return MessageResult::Ok;
    }
    std::vector<std::pair<std::string, std::string>> shown;
  };
  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  // No writer makes such a file: write one at the cap, then lengthen its last record by a byte.
  model::BaseMultiple source = ProjectWith({"i", std::string(model::kMaxTextBytes, 'x')});
  source.records_only = true;
  const std::string long_path = work.File("long.vqmd");
  ASSERT_TRUE(source.SaveAs(long_path));
  {
    std::fstream file(long_path, std::ios::in | std::ios::out | std::ios::binary);
    // The write goes kMaxTextBytes + 4 bytes before the end, which this test takes to be the last
    // record's length field. The new length, kMaxTextBytes + 1, is written low byte first. One
    // more 'x' is appended so the bytes match the length.
    file.seekp(-static_cast<std::streamoff>(model::kMaxTextBytes) - 4, std::ios::end);
    const uint32_t longer = model::kMaxTextBytes + 1;
    const char length[4] = {char(longer & 0xFF), char((longer >> 8) & 0xFF),
                            char((longer >> 16) & 0xFF), char(longer >> 24)};
    file.write(length, 4);
    file.seekp(0, std::ios::end);
    file.put('x');
    ASSERT_TRUE(file.good());
  }
  for (bool file_mode : {false, true}) {
    // Each mode gets a fresh manager and services, so `shown` holds only this mode's messages.
    Recorded messages;
    controls::ScriptedFileDialogService files;
    ScriptedView view;
    RecordManager manager({&messages, &files, nullptr}, view);
    const std::string path = work.File("list.vqmd");
    model::BaseMultiple list = ProjectWith({"a"});
    list.records_only = true;
    ASSERT_TRUE(list.SaveAs(path));
    if (file_mode) {
      manager.StartForFile("");
      files.ExpectChoose(FileDialogKind::kOpen, path);
      manager.Open();
    } else {
      manager.StartForProject(list);
    }
    view.import_mode = ShowMode::kAppend;
    files.ExpectChoose(FileDialogKind::kOpen, long_path);
    manager.Import();
    // The mode would append, but the list must stay as it was. Exactly one message must appear,
    // with the caption "Message".
    EXPECT_EQ(manager.Model().Records(), (RecordTexts{"a"}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].first == kRecordTooLong ||
                messages.shown[0].first == RecordManager::kCannotImport)
        << messages.shown[0].first;
    EXPECT_EQ(messages.shown[0].second, "Message");
  }
}

TEST_F(RecordManagerTest, ImportModesAndItsRefusals) {
  const std::string source = WriteFile("in.vqmd", {"x", "y"});
  const std::string empty = WriteFile("empty.vqmd", {});
  struct Case {
    ShowMode mode;
    RecordTexts list;
  };
  // From a, b with source x, y: Prepend puts x, y first, Replace drops a, b, and Append adds x, y
  // at the end. Each case starts the project again.
  const Case cases[] = {{ShowMode::kPrepend, {"x", "y", "a", "b"}},
                        {ShowMode::kReplace, {"x", "y"}},
                        {ShowMode::kAppend, {"a", "b", "x", "y"}}};
  for (const Case& c : cases) {
    manager_.StartForProject(ProjectWith({"a", "b"}));
    view_.import_mode = c.mode;
    files_.ExpectChoose(FileDialogKind::kOpen, source);
    manager_.RunCommand(RecordManager::kCmdImport);
    EXPECT_EQ(List(), c.list);
  }
  // With the mode unset, asking for it would fail the test. So the empty file and the missing file
  // must be refused before the mode question.
  view_.import_mode.reset();
  files_.ExpectChoose(FileDialogKind::kOpen, empty);
  messages_.Expect(RecordManager::kNoRecordInFile);
  manager_.Import();
  files_.ExpectChoose(FileDialogKind::kOpen, work_.File("gone.vqm"));
  messages_.Expect(RecordManager::kCannotImport);
  manager_.Import();
}

TEST_F(RecordManagerTest, AHugeRecordListIsNeitherOpenedNorImported) {
  using model::testing::HugeList;
  using model::testing::ListHolder;
  // Far below what any of the lists claims.
  constexpr int64_t kHeadroom = int64_t{96} << 20;
  const std::string loaded = WriteFile("loaded.vqmd", {"one", "two"});
  manager_.StartForFile("");
  OpenInManager(loaded);
  const std::vector<model::testing::HugeListFile> files = model::testing::WriteHugeListFiles(
      work_, {ListHolder::kProject, ListHolder::kRecordData, ListHolder::kVersion2},
      {HugeList::kBeyondTheWriter, HugeList::kEmptyRecords, HugeList::kLargeButValid});
  // Three holders times three list kinds gives nine files.
  ASSERT_EQ(files.size(), 9u);
  view_.import_mode = ShowMode::kAppend;
  for (const model::testing::HugeListFile& file : files) {
    SCOPED_TRACE(file.what);
    // The ceiling is scoped to each pass and lifts before the next. Both Open and Import must
    // refuse with their own messages while it holds.
    vellumora::testing::ScopedAddressSpaceCeiling ceiling(kHeadroom);
    messages_.Expect(RecordManager::kCannotOpen);
    OpenInManager(file.path);
    files_.ExpectChoose(FileDialogKind::kOpen, file.path);
    messages_.Expect(RecordManager::kCannotImport);
    manager_.Import();
  }
  // After all the refusals, the first file is still loaded, unchanged and unmodified.
  EXPECT_EQ(List(), (RecordTexts{"one", "two"}));
  EXPECT_EQ(manager_.Project().path, loaded);
  EXPECT_FALSE(manager_.IsModified());
}

TEST_F(RecordManagerTest, AListTheMemoryHoldsOnlyOnceIsNeitherOpenedNorImported) {
  // Two million empty records read within the ceiling, but the list shown beside them does not
  // fit as well: a refusal, with the loaded list as it was.
  constexpr int64_t kHeadroom = int64_t{96} << 20;
  const std::string loaded = WriteFile("loaded.vqmd", {"one", "two"});
  manager_.StartForFile("");
  OpenInManager(loaded);
  const std::string path = work_.File("two-million.vqmd");
  // The file is 4 + 4 × 2,000,000 = 8,000,004 bytes: four for the count and four for each record.
  vellumora::testing::WriteSparseFile(path, model::testing::I32(2'000'000), 4 + 4 * 2'000'000);
  view_.import_mode = ShowMode::kAppend;
  {
    vellumora::testing::ScopedAddressSpaceCeiling ceiling(kHeadroom);
    messages_.Expect(RecordManager::kCannotOpen);
    OpenInManager(path);
    files_.ExpectChoose(FileDialogKind::kOpen, path);
    messages_.Expect(RecordManager::kCannotImport);
    manager_.Import();
  }
  EXPECT_EQ(List(), (RecordTexts{"one", "two"}));
  EXPECT_EQ(manager_.Project().path, loaded);
  // With the memory there, the same file opens.
  OpenInManager(path);
  EXPECT_EQ(manager_.Model().Count(), 2'000'000);
}

TEST_F(RecordManagerTest, ExportWritesTheChosenRecordsAndSaysWhenItCannot) {
  const std::string path = WriteFile("list.vqmd", {"a", "b"});
  manager_.StartForFile("");
  OpenInManager(path);
  const std::string target = work_.File("out.vqmd");

  // Unmodified: the stored records, without a question; replacing a file is asked first.
  files_.ExpectChoose(FileDialogKind::kSave, target);
  manager_.Export();
  // The save dialog request asks to confirm replacing a file and defaults to "vqmd". The exported
  // bytes equal the source file's bytes.
  EXPECT_TRUE(files_.Requests().back().overwrite_prompt);
  EXPECT_EQ(files_.Requests().back().default_extension, "vqmd");
  EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(path));

  view_.selected = {0};
  // The list is now b, a. Yes exports the list as shown; No exports the stored records, a, b.
  manager_.Move(1);
  for (MessageResult answer : {MessageResult::Yes, MessageResult::No}) {
    messages_.Expect(RecordManager::kExportModified, answer);
    files_.ExpectChoose(FileDialogKind::kSave, target);
    manager_.Export();
    model::BaseMultiple written;
    int32_t version = 0;
    ASSERT_TRUE(written.Open(target, true, &version, nullptr));
    const std::vector<std::string> expected = answer == MessageResult::Yes
                                                  ? std::vector<std::string>{"b", "a"}
                                                  : std::vector<std::string>{"a", "b"};
    EXPECT_EQ(Texts(written.records), expected);
  }
  // Cancel stops before the file dialog: no choice is queued, and TearDown would catch one being
  // asked.
  messages_.Expect(RecordManager::kExportModified, MessageResult::Cancel);
  manager_.Export();

  messages_.Expect(RecordManager::kExportModified, MessageResult::No);
  // A non-record extension is refused after the question and the file choice.
  files_.ExpectChoose(FileDialogKind::kSave, work_.File("out.txt"));
  messages_.Expect(RecordManager::kWrongExportExtension);
  manager_.Export();
  // A folder that does not exist cannot take the file: said, not passed over.
  messages_.Expect(RecordManager::kExportModified, MessageResult::No);
  files_.ExpectChoose(FileDialogKind::kSave, work_.File("nowhere/out.vqmd"));
  messages_.Expect(RecordManager::kCannotExport);
  manager_.Export();
}

TEST(RecordManagerRules, AddRecordOffers) {
  struct Case {
    int first, last, count;
    bool first_on, before_on, after_on;
    int before_index, after_index;
  };
  // In these cases, last = -1 comes with Before and After off. For rows 1–2 of 3, Before inserts
  // at the first selected row (1) and After one past the last (3). First always inserts at 0, and
  // Last at the count.
  const Case cases[] = {
      {0, -1, 0, false, false, false, 0, 0},
      {3, -1, 3, true, false, false, 3, 3},
      {1, 2, 3, true, true, true, 1, 3},
  };
  for (const Case& c : cases) {
    AddRecordRules rules(c.first, c.last, c.count);
    EXPECT_EQ(rules.Enabled(AddPosition::kFirst), c.first_on);
    EXPECT_EQ(rules.Enabled(AddPosition::kBefore), c.before_on);
    EXPECT_EQ(rules.Enabled(AddPosition::kAfter), c.after_on);
    EXPECT_TRUE(rules.Enabled(AddPosition::kLast));
    EXPECT_EQ(rules.InsertIndex(AddPosition::kFirst), 0);
    EXPECT_EQ(rules.InsertIndex(AddPosition::kLast), c.count);
    if (c.before_on) {
      EXPECT_EQ(rules.InsertIndex(AddPosition::kBefore), c.before_index);
    }
    if (c.after_on) {
      EXPECT_EQ(rules.InsertIndex(AddPosition::kAfter), c.after_index);
    }
  }
  // An empty refusal string means the text is accepted.
  EXPECT_EQ(AddRecordRules::Refusal(""), AddRecordRules::kNoText);
  EXPECT_TRUE(AddRecordRules::Refusal("x").empty());
}

TEST(RecordManagerRules, EditedTextKeepsBytesUntilChanged) {
  // The unchanged text gives back the original bytes, the 0xE9 byte and CR LF included. A changed
  // text comes back as typed, with CR LF made into LF.
  RecordTextEdit edit("Caf\xE9\r\nline");
  EXPECT_EQ(edit.Result("Caf\xE9\r\nline"), "Caf\xE9\r\nline");
  EXPECT_EQ(edit.Result("Caf\xC3\xA9\r\nline!"), "Caf\xC3\xA9\nline!");
}

// Empty texts and texts longer than a record file holds are refused; carriage returns, which
// are not stored, do not count.
TEST(RecordManagerRules, RefusalsOfTypedRecords) {
  const std::string longest(model::kMaxTextBytes, 'x');
  struct Case {
    std::string text;
    const char* add;  // the refusals, empty when taken
    const char* edit;
  };
  // The last case is kMaxTextBytes + 2 bytes. Add does not count its two carriage returns and
  // accepts it at the cap, while Edit's refusal counts them and calls it too long.
  const Case cases[] = {
      {"", AddRecordRules::kNoText, RecordTextEdit::kNoText},
      {"x", "", ""},
      {longest, "", ""},
      {longest + "y", kRecordTooLong, kRecordTooLong},
      {"\r\r" + longest, "", kRecordTooLong},
  };
  for (const Case& c : cases) {
    // Both refusals are checked for every text, so each case also sets what the other dialog must
    // do.
    EXPECT_EQ(AddRecordRules::Refusal(c.text), c.add) << c.text.size();
    EXPECT_EQ(RecordTextEdit::Refusal(c.text), c.edit) << c.text.size();
  }
}

}  // namespace
}  // namespace vellumora::tools
