// The Multiple page's record editing, navigation and project commands, without its window:
// questions and file dialogs come from a script (an unexpected one fails the test).

#include <filesystem>

#include "MultiplePageFixture.h"
#include "model/ProjectKind.h"
#include "pages/MenuCommands.h"
#include "pages/PreviewRunner.h"
#include "support/BmpFixture.h"

namespace vellumora::pages::testing {
namespace {

using controls::FileDialogKind;
using util::MessageResult;
using vellumora::testing::ReadFileBytes;

const std::vector<std::string> kFive = {"r1", "r2", "r3", "r4", "r5"};

// The two choice sets cover every box ticked and none ticked; images[1] is compared with the
// shipped template, so only the border, the background and the first image follow the dialog.
TEST_F(MultiplePageTest, NewKeepsBorderBackgroundAndTheFirstImageAsTheBoxesSay) {
  // Read once, before any new project is made, as the reference for what the dialog's boxes leave
  // alone.
  const model::BaseMultiple shipped = ReadMultiple(program_.Template("default.vqm"));
  const controls::NewProjectChoices cases[] = {{true, true, true}, {false, false, false}};
  int n = 0;
  for (const controls::NewProjectChoices& choices : cases) {
    // n names the files new0.vqm and new1.vqm, so the second run never meets the first run's file.
    const std::string path = File("new" + std::to_string(n++) + ".vqm");
    // The scripted dialog answers with this path and these choices, as if the user had picked
    // them; its request is kept for the checks after the loop.
    files_.ExpectChoose(FileDialogKind::kNewProject, path, choices);
    std::string given;
    // DoProjectCommand fills given with the chosen path; ASSERT ends the iteration on failure,
    // because the reads below need the written file.
    ASSERT_EQ(Page().DoProjectCommand(kCmdNew, given), kStatusNewDone);
    EXPECT_EQ(given, path);
    EXPECT_EQ(host_.title, path);
    // A project just created has just been written, so it starts unmodified.
    EXPECT_EQ(Page().IsModified(), 0);
    const model::BaseMultiple written = ReadMultiple(path);
    EXPECT_EQ(written.common.border.used, choices.use_border ? 1 : 0);
    EXPECT_EQ(written.common.bkgnd.used, choices.use_background ? 1 : 0);
    EXPECT_EQ(written.common.images[0].used, choices.use_image ? 1 : 0);
    EXPECT_EQ(written.common.images[1].used, shipped.common.images[1].used);
  }
  // Only the first request is inspected, since both runs open the same kind of dialog.
  const controls::FileDialogRequest& request = files_.Requests().front();
  EXPECT_EQ(request.title, "New multiple project");
  EXPECT_EQ(request.default_extension, "vqm");
  EXPECT_EQ(request.filter, MultipleProjectPage::kFilter);
}

TEST_F(MultiplePageTest, NavigationClampsAndEnablesTheStrip) {
  // Opens the five records with index 2 current; the view shows one-based numbers, hence "3" and
  // "r3".
  OpenWith(kFive, 2);
  EXPECT_EQ(view_.text, "r3");
  EXPECT_EQ(view_.number, "3");
  EXPECT_EQ(view_.count, "5");
  // One strip command per row, with the index expected afterwards and whether the backward and
  // forward buttons are then enabled.
  struct Case {
    int command;
    int32_t current;
    bool backward;
    bool forward;
  };
  // Rows run in order on one page, each starting where the last stopped: First 0; Previous clamps
  // at 0; Next 1; Forward10 from 1 would be 11 and clamps to 4; Next at 4 stays; Back10 from 4
  // clamps to 0; Last 4. Backward is off only at 0, forward only at 4.
  const Case cases[] = {
      {MultipleProjectPage::kCmdFirst, 0, false, true},
      {MultipleProjectPage::kCmdPrevious, 0, false, true},
      {MultipleProjectPage::kCmdNext, 1, true, true},
      {MultipleProjectPage::kCmdForward10, 4, true, false},
      {MultipleProjectPage::kCmdNext, 4, true, false},
      {MultipleProjectPage::kCmdBack10, 0, false, true},
      {MultipleProjectPage::kCmdLast, 4, true, false},
  };
  for (const Case& c : cases) {
    Page().StripCommand(c.command);
    EXPECT_EQ(Page().Project().current_record, c.current) << c.command;
    EXPECT_EQ(view_.text, kFive[c.current]);
    EXPECT_EQ(view_.number, std::to_string(c.current + 1));
    EXPECT_EQ(view_.backward, c.backward) << c.command;
    EXPECT_EQ(view_.forward, c.forward) << c.command;
  }
  // The record number box: a number out of range keeps the record.
  for (const char* typed : {"0", "6", "abc"}) {
    // Each rejected entry must raise kNoSuchRecord once; an unscripted message would fail the
    // test.
    messages_.Expect(MultipleProjectPage::kNoSuchRecord);
    // "0" and "6" fall outside 1..5 and "abc" is no number, so index 4, left by kCmdLast, stays
    // current.
    Page().RecordNumberEntered(typed);
    EXPECT_EQ(Page().Project().current_record, 4);
  }
  // Typed numbers are one-based: "2" selects index 1, whose text is "r2".
  Page().RecordNumberEntered("2");
  EXPECT_EQ(view_.text, "r2");
  // Another record than the one saved leaves the page modified, even untouched.
  EXPECT_EQ(Page().IsModified(), 1);
  // "3" is index 2, the record current when the project was opened, so the page is unmodified
  // again.
  Page().RecordNumberEntered("3");
  EXPECT_EQ(Page().IsModified(), 0);
}

TEST_F(MultiplePageTest, WithoutRecordsThereIsNothingToSaveOrNavigate) {
  // An empty record list leaves current_record at -1 and the number box at "0".
  OpenWith({});
  EXPECT_EQ(Page().Project().current_record, -1);
  EXPECT_EQ(view_.number, "0");
  EXPECT_FALSE(view_.backward);
  EXPECT_FALSE(view_.forward);
  // Saving a record when there is none only shows kPleaseAddRecord.
  messages_.Expect(MultipleProjectPage::kPleaseAddRecord);
  Page().SaveRecord();
  // Text typed with no record is never written into a record -1.
  view_.text = "typed";
  // SaveProject still returns 1 with no records, and the typed text creates none.
  EXPECT_EQ(Page().SaveProject(), 1);
  EXPECT_TRUE(Records().empty());
}

TEST_F(MultiplePageTest, LeavingAnEditedRecordAsksUnlessAutoSaveIsOn) {
  // answer is empty where no question is expected; current_after and stored describe the page
  // after a Next from record 0.
  struct Case {
    bool auto_save;
    std::optional<MessageResult> answer;
    int32_t current_after;
    const char* stored;
    bool modified;
  };
  // Cancel keeps record 0 and its old text; No moves on without storing; Yes stores the edit, then
  // moves; with auto-save on, the edit is stored and nothing is asked.
  const Case cases[] = {
      {false, MessageResult::Cancel, 0, "r1", false},
      {false, MessageResult::No, 1, "r1", true},  // modified: another record shows
      {false, MessageResult::Yes, 1, "edited\nline", true},
      {true, std::nullopt, 1, "edited\nline", true},
  };
  for (const Case& c : cases) {
    // Each case reopens the five records, so an edit stored in one case does not carry into the
    // next.
    OpenWith(kFive);
    options_.AutoSaveRecord = c.auto_save ? 1 : 0;
    view_.text = "edited\nline";
    // Only the cases that ask script the question; with auto-save on, a question would be
    // unexpected and fail.
    if (c.answer) messages_.Expect(MultipleProjectPage::kSaveRecordQuestion, *c.answer);
    Page().StripCommand(MultipleProjectPage::kCmdNext);
    EXPECT_EQ(Page().Project().current_record, c.current_after);
    EXPECT_EQ(Records()[0], c.stored);
    // Cancel stays on record 0 with the edit unsaved, so the page is modified; in the other cases
    // a record other than the saved one shows, which alone makes it modified.
    EXPECT_EQ(Page().IsModified() != 0, c.modified || c.answer == MessageResult::Cancel);
  }
}

TEST_F(MultiplePageTest, AddSaveAndDeleteRecords) {
  // Starts on "b", index 1 of three records.
  OpenWith({"a", "b", "c"}, 1);
  struct Case {
    RecordPosition position;
    const char* text;
    int32_t index;
  };
  // Each row pushes the answer of the scripted position dialog. Trace: First puts "f" at 0
  // (f,a,b,c); BeforeCurrent goes before the now-current "f", at 0; AfterCurrent goes after "bc",
  // at 1; Last appends at index 6 of seven. Each new record becomes current.
  const Case cases[] = {
      {RecordPosition::kFirst, "f", 0},
      {RecordPosition::kBeforeCurrent, "bc", 0},
      {RecordPosition::kAfterCurrent, "ac\r\nx", 1},
      {RecordPosition::kLast, "l", 6},
  };
  for (const Case& c : cases) {
    view_.text = c.text;
    view_.positions.push_back(c.position);
    Page().AddRecord();
    EXPECT_EQ(Page().Project().current_record, c.index) << c.text;
    EXPECT_EQ(view_.number, std::to_string(c.index + 1));
  }
  // The final order of the four inserts; "ac\r\nx" was stored with a bare line feed.
  EXPECT_EQ(Records(), (std::vector<std::string>{"bc", "ac\nx", "f", "a", "b", "c", "l"}));
  // Matches the current index 1 and the count 6 on the page just before the Last add, the last
  // time the position dialog was asked.
  EXPECT_EQ(view_.position_asked, (std::pair<int32_t, int32_t>{1, 6}));
  // An empty text is added only after Yes; a cancelled position adds nothing.
  view_.text.clear();
  // No to adding an empty record adds nothing, and the position dialog is not reached, since no
  // answer is pushed for it.
  messages_.Expect(MultipleProjectPage::kAddEmptyQuestion, MessageResult::No);
  Page().AddRecord();
  view_.text = "x";
  view_.positions.push_back(std::nullopt);
  // A nullopt answer stands for a cancelled position dialog; the count stays at 7.
  Page().AddRecord();
  EXPECT_EQ(Records().size(), 7u);

  // Saving the record: empty asks; a changed text replaces it.
  view_.text.clear();
  // The current record is "l" at index 6; an empty text asks kUpdateEmptyQuestion, and No keeps
  // "l".
  messages_.Expect(MultipleProjectPage::kUpdateEmptyQuestion, MessageResult::No);
  Page().SaveRecord();
  view_.text = "L2";
  // A changed, non-empty text needs no question and replaces the current record in place.
  Page().SaveRecord();
  EXPECT_EQ(Records().back(), "L2");

  // Deleting the last record makes the one before it current.
  messages_.Expect(MultipleProjectPage::kDeleteQuestion, MessageResult::No);
  // No keeps all seven records.
  Page().DeleteRecord();
  messages_.Expect(MultipleProjectPage::kDeleteQuestion, MessageResult::Yes);
  // Yes removes "L2" at index 6; index 5, holding "c", becomes current and its text shows.
  Page().DeleteRecord();
  EXPECT_EQ(Records().size(), 6u);
  EXPECT_EQ(Page().Project().current_record, 5);
  EXPECT_EQ(view_.text, "c");
}

TEST_F(MultiplePageTest, DeletingTheOnlyRecordEmptiesTheEditor) {
  // Removing the sole record leaves no current record (-1), an empty editor and the number "0".
  OpenWith({"only"});
  messages_.Expect(MultipleProjectPage::kDeleteQuestion, MessageResult::Yes);
  Page().DeleteRecord();
  EXPECT_EQ(Page().Project().current_record, -1);
  EXPECT_EQ(view_.text, "");
  EXPECT_EQ(view_.number, "0");
}

TEST_F(MultiplePageTest, UntouchedRecordsSaveByteForByte) {
  // One record with CR LF, one whose \xE9 byte stands alone and is not valid UTF-8, and one
  // already in UTF-8.
  const std::vector<std::string> records = {"crlf\r\nline", "Caf\xE9", "\xC3\xA9t\xC3\xA9"};
  // Opened on index 1, whose lone \xE9 reaches the editor as the two UTF-8 bytes \xC3\xA9.
  const std::string path = OpenWith(records, 1);
  const std::string before = ReadFileBytes(path);
  EXPECT_EQ(view_.text, "Caf\xC3\xA9");  // shown decoded
  EXPECT_EQ(Page().IsModified(), 0);
  Page().StripCommand(MultipleProjectPage::kCmdFirst);
  // The editor shows CR LF as a bare line feed.
  EXPECT_EQ(view_.text, "crlf\nline");
  // Visiting records without typing leaves the page unmodified, though the shown text differs from
  // the stored bytes.
  Page().StripCommand(MultipleProjectPage::kCmdNext);
  EXPECT_EQ(Page().IsModified(), 0);
  EXPECT_EQ(Page().SaveProject(), 1);
  // Untouched records keep their bytes, CR LF and the lone \xE9 included, so the file is the same
  // byte for byte.
  EXPECT_EQ(ReadFileBytes(path), before);

  // Edited, the record becomes UTF-8 with line feeds; the others keep their bytes.
  view_.text = "Caf\xC3\xA9!";
  // The editor now differs from what the current record decodes to, so the page counts as
  // modified.
  EXPECT_EQ(Page().IsModified(), 1);
  EXPECT_EQ(Page().SaveProject(), 1);
  // Record 0 was never edited and keeps its CR LF bytes.
  EXPECT_EQ(ReadMultiple(path).records[0], records[0]);
  // Only the edited record takes the editor's UTF-8 text.
  EXPECT_EQ(ReadMultiple(path).records[1], "Caf\xC3\xA9!");
  EXPECT_EQ(Page().IsModified(), 0);
}

TEST_F(MultiplePageTest, SaveAsWritesTheVisibleEdit) {
  OpenWith({"a", "b"});
  view_.text = "changed";
  const std::string target = File("as.vqm");
  files_.ExpectChoose(FileDialogKind::kSave, target);
  // Save as first asks whether to save the open project; No leaves the old file alone, but the
  // visible edit still goes into the new one.
  messages_.Expect(MultipleProjectPage::kSaveQuestion, MessageResult::No);
  std::string given;
  EXPECT_EQ(Page().DoProjectCommand(kCmdSaveAs, given), kStatusSaveAsDone);
  // The new file holds the edit although saving the old file was declined.
  EXPECT_EQ(ReadMultiple(target).records[0], "changed");
  EXPECT_EQ(Page().IsModified(), 0);
  EXPECT_EQ(host_.title, target);
}

TEST_F(MultiplePageTest, RecordManagerGetsTheSettledEditAndItsResultComesBack) {
  // The first record has CR LF bytes, which the editor's "typed" replaces.
  OpenWith({"a\r\nb", "c"});
  view_.text = "typed";
  // Cancel on the save question stops before the manager runs, so manager_runs stays 0.
  messages_.Expect(MultipleProjectPage::kSaveRecordQuestion, MessageResult::Cancel);
  Page().ManageRecords();
  EXPECT_EQ(view_.manager_runs, 0);

  messages_.Expect(MultipleProjectPage::kSaveRecordQuestion, MessageResult::Yes);
  // The manager reports failure this time; managed_records still shows what it was handed, the
  // edit already stored into record 0.
  view_.manager_ok = false;
  Page().ManageRecords();
  EXPECT_EQ(view_.managed_records, (std::vector<std::string>{"typed", "c"}));

  view_.manager_ok = true;
  // Plays a manager that appends a CR LF record and makes it current.
  view_.manager_change = [](model::BaseMultiple& project) {
    project.records.AppendBytes("x\r\ny");
    project.current_record = 2;
  };
  Page().ManageRecords();
  // The records keep the manager's bytes, CR LF included, while the editor shows the line-feed
  // form.
  EXPECT_EQ(Records(), (std::vector<std::string>{"typed", "c", "x\r\ny"}));
  EXPECT_EQ(view_.text, "x\ny");
  // The change came from the manager and was not saved, so the page is modified.
  EXPECT_EQ(Page().IsModified(), 1);

  std::string unused;
  // The record file manager is given the open project's path; the out-parameter is not checked.
  Page().DoProjectCommand(kCmdManageRecordFile, unused);
  EXPECT_EQ(view_.file_manager_for, Page().GetProjectPath());
}

TEST_F(MultiplePageTest, CloseAsksAndEmptiesTheRecords) {
  // path is kept to read the file after the close.
  const std::string path = OpenWith({"a"});
  view_.text = "edited";
  // Cancel on the close question keeps the project open.
  messages_.Expect(MultipleProjectPage::kSaveQuestion, MessageResult::Cancel);
  Page().CloseProject();
  EXPECT_EQ(Page().HasProject(), 1);
  // Yes writes the edit before closing, as the read of the file afterwards confirms.
  messages_.Expect(MultipleProjectPage::kSaveQuestion, MessageResult::Yes);
  Page().CloseProject();
  EXPECT_EQ(Page().HasProject(), 0);
  EXPECT_TRUE(Records().empty());
  // With no project the record controls are disabled.
  EXPECT_FALSE(view_.enabled);
  EXPECT_EQ(ReadMultiple(path).records[0], "edited");
}

TEST_F(MultiplePageTest, PropertyButtonsGoThroughTheEditors) {
  OpenWith({"a"});
  // The scripted place editor gives a label width of 80, which the page takes, becoming modified.
  Page().EditPlace();
  EXPECT_EQ(Page().Project().place.label_width, 80.0);
  EXPECT_EQ(Page().IsModified(), 1);
  // Only that both buttons still launch an editor is checked: runs counts each launch.
  editors_.confirm = false;
  const int runs = editors_.runs;
  Page().EditAlign();
  Page().EditZorder();
  EXPECT_EQ(editors_.runs, runs + 2);
}

}  // namespace
}  // namespace vellumora::pages::testing

namespace vellumora::pages::testing {
namespace {

// Looks at the project a preview or close-up is given while it runs.
class LookingPreviews : public PreviewRunner {
 public:
  // Notes the caption and the record the project shows, then returns false; PrintProject still
  // reports 1 in the test below.
  bool RunPreview(const std::string& caption, render::LabelImageSet&, const PreviewedLayout& layout,
                  ImageEditLauncher*) override {
    captions.push_back(caption);
    Look(layout);
    return false;
  }
  void RunCloseUp(const render::LabelImageSet&, const PreviewedLayout& layout) override {
    Look(layout);
  }
  void Look(const PreviewedLayout& layout) {
    // The layout's project is read as a BaseMultiple, so this runner suits only the multiple page;
    // indexing by current_record needs a current record, never -1.
    const auto* project = static_cast<const model::BaseMultiple*>(layout.Project());
    seen.push_back(project->records[project->current_record]);
  }
  // One caption per RunPreview; seen gets one entry per preview and per close-up.
  std::vector<std::string> captions;
  std::vector<std::string> seen;
};

TEST_F(MultiplePageTest, PreviewAndCloseUpShowTheEditedRecordWithoutStoringIt) {
  // previews lives on the stack and services_ only points at it; it must outlive the page built
  // next.
  LookingPreviews previews;
  services_.previews = &previews;
  // The page is built again after services_.previews changes, so it uses the looking runner.
  page_ = std::make_unique<MultipleProjectPage>(services_, view_);
  OpenWith({"stored\r\ntext", "other"});
  render::PaperSetup paper;
  // Paper and usable area are the same, so no margin is taken off.
  paper.paper_width = paper.usable_width = 215.9;
  paper.paper_height = paper.usable_height = 279.4;
  view_.text = "typed";
  // While printing runs, the preview sees "typed" in the current record.
  EXPECT_EQ(Page().PrintProject(paper, 0), 1);
  EXPECT_EQ(Page().ShowCloseUp(paper), 1);
  // The line-feed form of the stored record counts as untouched, so the close-up sees the stored
  // CR LF bytes, not the editor text.
  view_.text = "stored\ntext";  // untouched: the record's own bytes
  EXPECT_EQ(Page().ShowCloseUp(paper), 1);
  // Two views of the edit, then the record's own bytes.
  EXPECT_EQ(previews.seen, (std::vector<std::string>{"typed", "typed", "stored\r\ntext"}));
  EXPECT_EQ(previews.captions, std::vector<std::string>{MultipleProjectPage::kPreviewCaption});
  // Neither preview nor close-up stored the edit into the record.
  EXPECT_EQ(Records()[0], "stored\r\ntext");
}

}  // namespace
}  // namespace vellumora::pages::testing

namespace vellumora::pages::testing {
namespace {

TEST_F(MultiplePageTest, AFailedSaveSaysSoAndStaysModified) {
  const std::string path = OpenWith({"a"});
  view_.text = "edited";
  // A folder now stands where the file was: nothing can be written there.
  std::filesystem::remove(path);
  // A folder under the file's name makes any write to path fail.
  std::filesystem::create_directory(path);
  messages_.Expect(MultipleProjectPage::kCannotSave);
  // SaveProject returns 0 and the edit stays pending.
  EXPECT_EQ(Page().SaveProject(), 0);
  EXPECT_EQ(Page().IsModified(), 1);
  // Save as asked to save first: that fails again, and the project goes to the new name all
  // the same, the edit with it.
  messages_.Expect(MultipleProjectPage::kSaveQuestion, MessageResult::Yes);
  // Scripted order: the save question, then the save dialog, then the cannot-save message from the
  // failed first save.
  files_.ExpectChoose(FileDialogKind::kSave, File("as.vqm"));
  messages_.Expect(MultipleProjectPage::kCannotSave);
  std::string given;
  // The command still reports Save As done and hands back the new name.
  EXPECT_EQ(Page().DoProjectCommand(kCmdSaveAs, given), kStatusSaveAsDone);
  EXPECT_EQ(given, File("as.vqm"));
  ASSERT_TRUE(std::filesystem::exists(File("as.vqm")));
  // The new file holds the edit kept in memory through the failed save.
  EXPECT_EQ(ReadMultiple(File("as.vqm")).records[0], "edited");
  EXPECT_EQ(Page().IsModified(), 0);
  EXPECT_EQ(host_.title, File("as.vqm"));
  // Removes the folder left at the old name; remove succeeds because it is empty.
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace vellumora::pages::testing
