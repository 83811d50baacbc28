// The Format page's commands and rules on a real cell grid (offscreen), without the page's
// window: every question and file dialog is answered from a script, and an unexpected one
// fails the test.

#include <QLineEdit>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "PageFixture.h"
#include "controls/ProjectQuestions.h"
#include "model/CellKinds.h"
#include "model/LegacyFixture.h"
#include "model/ProjectKind.h"
#include "pages/PreviewRunner.h"
#include "pages/format/FormatGrid.h"
#include "pages/format/FormatPageView.h"
#include "pages/format/FormatProjectPage.h"
#include "render/printers/PaperSetup.h"
#include "settings/SettingsFile.h"
#include "support/BmpFixture.h"

namespace vellumora::pages::testing {
namespace {

using controls::FileDialogKind;
using util::MessageResult;
using vellumora::testing::ReadFileBytes;
using vellumora::testing::WriteFileBytes;

// Scripted answers are matched against this exact text, so it must equal the question the page
// asks before leaving a modified project.
constexpr const char* kSaveQuestion = "Save change of the Format project?";
// Grid ids run kGridBase + 256 * line + 2 * cell for an edit, one more for its button, and + 10
// for the line's radio; the GridCommand calls below use this scheme.
constexpr int kGridBase = 4096;

// The page's window as the logic sees it, with a real grid on a hidden page.
class GridView : public FormatPageView {
 public:
  // Each grid click is passed on to the page's GridCommand; logic stays null until the fixture has
  // built the page, so a click before then goes nowhere.
  GridView() {
    grid.Setup(&page, QRect(30, 225, 510, 200), QSize(24, 24), kGridBase, [this](int id) {
      if (logic != nullptr) logic->GridCommand(id);
    });
  }
  FormatGrid& Grid() override { return grid; }
  // The counters and the enabled flag record what the page asked of its window, so tests can check
  // that summaries were refreshed once per confirmed edit.
  void ShowSummaries(const model::BaseFormat&) override { ++summaries; }
  void ResetControls() override { ++resets; }
  void EnableControls(bool enable) override { enabled = enable; }

  QLineEdit* Edit(int line, int cell) const { return grid.Line(line).Edit(cell); }

  QWidget page;
  FormatGrid grid;
  FormatProjectPage* logic = nullptr;
  bool enabled = false;
  int summaries = 0;
  int resets = 0;
};

// The property editors with the Format cell tools, answering as told.
class FormatEditors : public AnsweringEditors {
 public:
  // Records which cell was asked for and, when confirmed, sets gap to 7.5 so a test can see the
  // change land in the project's own cell.
  bool EditFormatCell(model::FormatCell& cell, int row, int column) override {
    cells.emplace_back(row, column);
    edited_cell = &cell;
    if (confirm) cell.gap = 7.5;
    return confirm;
  }
  void CheckFormat(const model::FormatRowArray& rows) override { checked.push_back(rows); }
  // Records whether the full list of horizontal modes was requested, then answers like the base
  // editors.
  bool EditAlign(model::Align& align, bool full_horizontal_list) override {
    align_full_lists.push_back(full_horizontal_list);
    return AnsweringEditors::EditAlign(align, full_horizontal_list);
  }
  // Replays the scripted actions through the page's callback in order, so
  // {2,true},{0,true},{2,false} leaves column 0 on and column 2 off.
  void ModifyLeading(const std::function<void(int column, bool on)>& set_leading) override {
    for (const auto& [column, on] : leading_actions) set_leading(column, on);
  }

  std::vector<std::pair<int, int>> cells;
  model::FormatCell* edited_cell = nullptr;
  std::vector<model::FormatRowArray> checked;
  std::vector<std::pair<int, bool>> leading_actions;
  std::vector<bool> align_full_lists;
};

// The preview and close-up: keeps the first label's generated texts of each run.
class TextsOfPreviews : public PreviewRunner {
 public:
  // Returning false means no image edit follows; only the layout's texts are kept.
  bool RunPreview(const std::string&, render::LabelImageSet&, const PreviewedLayout& layout,
                  ImageEditLauncher*) override {
    Keep(layout);
    return false;
  }
  void RunCloseUp(const render::LabelImageSet&, const PreviewedLayout& layout) override {
    Keep(layout);
  }
  std::vector<std::vector<std::string>> first_labels;

 private:
  // Takes page 0 of the layout, the first item of its first row, and flattens the texts of every
  // row of that block; at() throws if the layout is empty, failing the test.
  void Keep(const PreviewedLayout& layout) {
    std::vector<std::string> texts;
    const render::FormatLayoutPage page = layout.Format()->PageWithTexts(0);
    for (const auto& row : page.rows.at(0).items.at(0).block.Rows()) {
      for (const auto& cell : row) texts.emplace_back(cell.Text());
    }
    first_labels.push_back(texts);
  }
};

// On failure the EXPECT reports the path but a default project is still returned, so the caller's
// checks go on and fail there.
model::BaseFormat ReadFormat(const std::string& path) {
  model::BaseFormat project;
  int32_t version = 0;
  EXPECT_TRUE(project.Open(path, &version, nullptr)) << path;
  return project;
}

// Paper from default printer settings with all four edges set to 0.
render::PaperSetup A4() {
  settings::PrinterSettings settings;
  settings.edge_left = settings.edge_top = settings.edge_right = settings.edge_bottom = 0;
  return render::PaperSetup::Fill(settings);
}

class FormatPageTest : public ::testing::Test {
 protected:
  // All scripted services are installed before the page is created, and view_.logic is set last so
  // grid clicks reach the finished page; page_ is declared after view_ and services_, so it is
  // destroyed first.
  FormatPageTest() {
    services_.messages = &messages_;
    services_.files = &files_;
    services_.editors = &editors_;
    services_.options = &options_;
    services_.previews = &previews_;
    services_.random = &random_;
    services_.host = &host_;
    services_.thumbnails = &thumbnails_;  // the template's images exist, as in the program
    page_ = std::make_unique<FormatProjectPage>(services_, view_);
    view_.logic = page_.get();
  }

  // Each scripted service must have used up every expectation; why names the one left over or out
  // of order.
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
  }

  FormatProjectPage& Page() { return *page_; }
  FormatGrid& Grid() { return view_.grid; }
  const model::FormatRowArray& Rows() { return Page().Project().rows; }
  std::string File(const std::string& name) const { return work_.File(name); }

  // The New command's file dialog is answered with path and the three checkbox choices before the
  // command runs.
  void CreateProject(const std::string& path, controls::NewProjectChoices choices = {}) {
    files_.ExpectChoose(FileDialogKind::kNewProject, path, choices);
    std::string given;
    ASSERT_EQ(Page().DoProjectCommand(kCmdNew, given), kStatusNewDone);
  }

  // A project of `count` rows whose first cells say "r0", "r1"..., opened on the page.
  void OpenRows(int count) {
    // Starts from the shipped template so every field but the rows is valid; rows.vqf is rewritten
    // on each call and reopened.
    model::BaseFormat project = ReadFormat(program_.Template("default.vqf"));
    project.rows.Clear();
    for (int i = 0; i < count; ++i) {
      project.rows.AddRow();
      project.rows.GetCell(i, 0)->text = "r" + std::to_string(i);
    }
    ASSERT_TRUE(project.SaveAs(File("rows.vqf")));
    ASSERT_TRUE(Page().OpenByPath(File("rows.vqf"), true));
  }

  // Reads the project's rows, while GridFirstCells reads the edits, so tests can compare model and
  // screen.
  std::vector<std::string> FirstCells() {
    std::vector<std::string> texts;
    for (const model::FormatRow& row : Rows().Rows()) texts.push_back(row.cells[0].text);
    return texts;
  }
  std::vector<std::string> GridFirstCells() {
    std::vector<std::string> texts;
    for (int i = 0; i < Grid().Count(); ++i)
      texts.push_back(view_.Edit(i, 0)->text().toStdString());
    return texts;
  }

  vellumora::testing::TempProgramFolder program_;
  vellumora::testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedFileDialogService files_;
  FormatEditors editors_;
  settings::AppOptions options_;
  TextsOfPreviews previews_;
  model::CrtRandom random_;
  model::LibraryThumbnails thumbnails_;
  RecordingHost host_;
  GridView view_;
  PageServices services_;
  std::unique_ptr<FormatProjectPage> page_;
};

// Each case creates its own file with one combination of the three boxes.
TEST_F(FormatPageTest, NewClearsOnlyWhatTheBoxesSay) {
  const model::BaseFormat shipped = ReadFormat(program_.Template("default.vqf"));
  // The boxes are border, image, background.
  const controls::NewProjectChoices cases[] = {
      {true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
  int n = 0;
  for (const controls::NewProjectChoices& choices : cases) {
    const std::string path = File("new" + std::to_string(n++) + ".vqf");
    CreateProject(path, choices);
    EXPECT_EQ(Page().GetProjectPath(), path);
    EXPECT_EQ(host_.title, path);
    EXPECT_TRUE(view_.enabled);
    EXPECT_TRUE(host_.buttons_enabled);
    // The template's cells have spaces; untouched, they do not make the page modified.
    EXPECT_EQ(Page().IsModified(), 0);
    EXPECT_EQ(Grid().Count(), shipped.rows.RowCount());
    EXPECT_EQ(view_.Edit(0, 1)->text().toStdString(), shipped.rows.GetCell(0, 1)->text);

    const model::BaseFormat written = ReadFormat(path);
    // Only the first image slot follows the image box; slots 1 to 3 keep whatever the template
    // had.
    EXPECT_EQ(written.common.border.used, choices.use_border ? 1 : 0);
    EXPECT_EQ(written.common.bkgnd.used, choices.use_background ? 1 : 0);
    EXPECT_EQ(written.common.images[0].used, choices.use_image ? 1 : 0);
    for (int i = 1; i < 4; ++i)
      EXPECT_EQ(written.common.images[i].used, shipped.common.images[i].used);
    EXPECT_EQ(written.rows, shipped.rows);
  }
  // The first request, from the first New, shows the dialog's title, extension and filter.
  const controls::FileDialogRequest& request = files_.Requests().front();
  EXPECT_EQ(request.title, "New format project");
  EXPECT_EQ(request.default_extension, "vqf");
  EXPECT_EQ(request.filter, FormatProjectPage::kFilter);
}

TEST_F(FormatPageTest, FilesTheGridCannotShowAreRefusedAtOpen) {
  CreateProject(File("eight.vqf"));
  // Fills the new project up to eight rows, the most the grid holds, and saves it.
  for (int i = Rows().RowCount(); i < 8; ++i) Page().Project().rows.AddRow();
  ASSERT_EQ(Page().SaveProject(), 1);
  // A ninth row of five empty default cells, inserted before the reserved bytes at the end.
  std::string bytes = ReadFileBytes(File("eight.vqf"));
  // The row count is a single byte right after the Base and TraceSF blocks; checking it reads 8
  // confirms the offset before it is patched.
  const size_t count_at = model::Base::kFileBytes + model::TraceSF::kFileBytes;
  ASSERT_EQ(bytes[count_at], 8);
  // Sixteen zero bytes form one default cell, so five of them are one row.
  std::string cell(16, '\0');  // kind, case, gap 0.0, leading, prezero, empty text
  std::string row;
  for (int k = 0; k < 5; ++k) row += cell;
  bytes.insert(bytes.size() - model::Base::kReservedBytes, row);
  // Count 9 with nine rows in the file: valid bytes, but more lines than the grid can show.
  bytes[count_at] = 9;
  WriteFileBytes(File("nine.vqf"), bytes);

  files_.ExpectChoose(FileDialogKind::kOpen, File("nine.vqf"));
  messages_.Expect(FormatProjectPage::kCannotOpen);
  std::string given;
  // The open fails with kCannotOpen and leaves no project, an empty grid and disabled controls.
  EXPECT_EQ(Page().DoProjectCommand(kCmdOpen, given), kStatusOpenFailed);
  EXPECT_EQ(Page().HasProject(), 0);
  EXPECT_EQ(Grid().Count(), 0);
  EXPECT_FALSE(view_.enabled);
}

TEST_F(FormatPageTest, OldFilesComeInModified) {
  using model::testing::OldFile;
  // Writes a version 1 and a version 2 file with the same contents: a first cell "Serial" and four
  // cells "1~1=3".
  for (int version : {1, 2}) {
    OldFile old(version, "FORMAT");
    old.CountsRange(0, 0, 0, 0, 0, 1, 1, 1).Append(model::testing::I32(1));
    old.Append(OldFile::Cell(0, 0, 3.0, 1, 0, "Serial"));
    for (int i = 0; i < 4; ++i) old.Append(OldFile::Cell(4, 0, 1.0, 0, 0, "1~1=3"));
    WriteFileBytes(File("v" + std::to_string(version) + ".vqf"), old.bytes());
  }
  CreateProject(File("current.vqf"));
  struct Case {
    const char* name;
    int modified;
    const char* first_cell;
  };
  // v1 and v2 open modified, while current.vqf, made by New from the template, opens unmodified
  // with the template's "No.".
  for (const Case& c :
       {Case{"v1.vqf", 1, "Serial"}, Case{"v2.vqf", 1, "Serial"}, Case{"current.vqf", 0, "No."}}) {
    SCOPED_TRACE(c.name);
    // Leaving a modified project asks first.
    if (Page().IsModified()) messages_.Expect(kSaveQuestion, MessageResult::No);
    files_.ExpectChoose(FileDialogKind::kOpen, File(c.name));
    std::string given;
    ASSERT_EQ(Page().DoProjectCommand(kCmdOpen, given), kStatusOpenDone);
    EXPECT_EQ(host_.title, File(c.name));
    EXPECT_EQ(Page().IsModified(), c.modified);
    EXPECT_EQ(view_.Edit(0, 0)->text().toStdString(), c.first_cell);
    EXPECT_EQ(Grid().Count(), Rows().RowCount());
  }
}

TEST_F(FormatPageTest, AnUntouchedProjectIsNotModifiedAfterOpen) {
  model::BaseFormat project = ReadFormat(program_.Template("default.vqf"));
  // 0xB0 in Windows-1252 is shown as U+00B0; the space in the text does not count as a change
  // while nobody edits it.
  project.rows.GetCell(0, 0)->text = "N\xb0 1";  // Windows-1252 with a space
  ASSERT_TRUE(project.SaveAs(File("old words.vqf")));
  ASSERT_TRUE(Page().OpenByPath(File("old words.vqf"), true));
  EXPECT_EQ(view_.Edit(0, 0)->text(), QStringLiteral("N\u00b0 1"));
  EXPECT_EQ(Page().IsModified(), 0);
  // Nothing asked on close, and the file was not rewritten.
  const std::string before = ReadFileBytes(File("old words.vqf"));
  std::string given;
  // Closing an unmodified project asks nothing, so no scripted answer is needed and the file bytes
  // stay identical.
  Page().DoProjectCommand(kCmdClose, given);
  EXPECT_EQ(ReadFileBytes(File("old words.vqf")), before);
  EXPECT_EQ(Grid().Count(), 0);
}

TEST_F(FormatPageTest, ANewProjectIsNotModifiedByACheck) {
  // The shipped template's cells are stored as the grid keeps them, so taking the texts over
  // for a check leaves a project nobody typed in unchanged.
  CreateProject(File("checked.vqf"));
  // CheckFormat takes the grid texts over into the project before checking.
  Page().CheckFormat();
  ASSERT_EQ(editors_.checked.size(), 1u);
  EXPECT_EQ(Page().IsModified(), 0);
}

TEST_F(FormatPageTest, SavingStripsSpacesAndTheEditsFollow) {
  CreateProject(File("spaces.vqf"));
  // Typing spaces makes the page modified at once, before any save.
  view_.Edit(1, 2)->setText(QStringLiteral(" 12 34 "));
  EXPECT_EQ(Page().IsModified(), 1);
  ASSERT_EQ(Page().SaveProject(), 1);
  // Saving strips the spaces of both the typed cell and the template cell, and the edit is
  // rewritten to match, so the page reads as unmodified again.
  EXPECT_EQ(ReadFormat(File("spaces.vqf")).rows.GetCell(1, 2)->text, "1234");
  EXPECT_EQ(ReadFormat(File("spaces.vqf")).rows.GetCell(0, 1)->text, "1~1=6");
  EXPECT_EQ(view_.Edit(1, 2)->text(), QStringLiteral("1234"));
  EXPECT_EQ(Page().IsModified(), 0);
}

TEST_F(FormatPageTest, AddingRows) {
  OpenRows(2);
  Grid().Select(0);
  // No: nothing happens.
  messages_.Expect(FormatProjectPage::kAddQuestion, MessageResult::No);
  // Answering No to the add question leaves both the row count and the modified flag alone.
  Page().AddRow();
  EXPECT_EQ(Rows().RowCount(), 2);
  EXPECT_EQ(Page().IsModified(), 0);
  // Yes: a default row at the end, whatever is selected; typed texts stay.
  view_.Edit(0, 0)->setText(QStringLiteral("typed"));
  messages_.Expect(FormatProjectPage::kAddQuestion, MessageResult::Yes);
  Page().AddRow();
  EXPECT_EQ(Rows().RowCount(), 3);
  EXPECT_EQ(Grid().Count(), 3);
  // The new row equals a default FormatRow and is appended after row 1 even though row 0 is
  // selected.
  EXPECT_EQ(Rows().Row(2), model::FormatRow());
  EXPECT_EQ(GridFirstCells(), (std::vector<std::string>{"typed", "r1", ""}));
  EXPECT_EQ(Page().IsModified(), 1);
  // Eight rows: the limit is said without asking.
  for (int i = 3; i < 8; ++i) {
    messages_.Expect(FormatProjectPage::kAddQuestion, MessageResult::Yes);
    Page().AddRow();
  }
  // At eight rows kRowsFull is shown and the add question is not asked.
  messages_.Expect(FormatProjectPage::kRowsFull);
  Page().AddRow();
  EXPECT_EQ(Rows().RowCount(), 8);
  EXPECT_EQ(Grid().Count(), 8);
}

TEST_F(FormatPageTest, MovingRowsMovesTheProjectsRowsOnlyWhenTheGridMoved) {
  struct Case {
    int selected;
    bool down;
    bool refused;
    std::vector<std::string> after;
  };
  // Down from the last row and up from the first are refused with kCannotMove and leave the order
  // as it was.
  const Case cases[] = {{0, true, false, {"r1", "r0", "r2"}},
                        {2, false, false, {"r0", "r2", "r1"}},
                        {0, false, true, {"r0", "r1", "r2"}},
                        {2, true, true, {"r0", "r1", "r2"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.selected) + (c.down ? " down" : " up"));
    OpenRows(3);
    Grid().Select(c.selected);
    if (c.refused) messages_.Expect(FormatProjectPage::kCannotMove);
    if (c.down) {
      Page().MoveRowDown();
    } else {
      Page().MoveRowUp();
    }
    EXPECT_EQ(FirstCells(), c.after);
    EXPECT_EQ(GridFirstCells(), c.after);
    // Marked modified either way.
    EXPECT_EQ(Page().IsModified(), 1);
    // Cleared so the next case starts from an unmodified project.
    Page().SetModifiedFlag(false);
  }
}

TEST_F(FormatPageTest, DeletingRows) {
  OpenRows(3);
  Grid().Select(1);
  messages_.Expect(FormatProjectPage::kDeleteQuestion, MessageResult::No);
  // No keeps all three rows.
  Page().DeleteRow();
  EXPECT_EQ(Rows().RowCount(), 3);
  messages_.Expect(FormatProjectPage::kDeleteQuestion, MessageResult::Yes);
  Page().DeleteRow();
  EXPECT_EQ(FirstCells(), (std::vector<std::string>{"r0", "r2"}));
  EXPECT_EQ(GridFirstCells(), FirstCells());
  EXPECT_EQ(Grid().GetSelected(), 1);
  EXPECT_EQ(Page().IsModified(), 1);
  for (int left = 2; left > 0; --left) {
    messages_.Expect(FormatProjectPage::kDeleteQuestion, MessageResult::Yes);
    Page().DeleteRow();
  }
  EXPECT_EQ(Rows().RowCount(), 0);
  // With no rows left the page says kNoRowToDelete and asks nothing.
  messages_.Expect(FormatProjectPage::kNoRowToDelete);
  Page().DeleteRow();
}

TEST_F(FormatPageTest, CellButtonsCheckAndLeading) {
  OpenRows(2);
  // A cell button opens that cell's properties; an edit or a radio opens nothing.
  editors_.confirm = false;
  view_.grid.Line(1).Button(3)->click();
  Page().GridCommand(kGridBase + 256 + 6);   // the edit of that cell
  Page().GridCommand(kGridBase + 256 + 10);  // the radio
  EXPECT_EQ(editors_.cells, (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_EQ(editors_.edited_cell, Page().Project().rows.GetCell(1, 3));
  EXPECT_EQ(Page().IsModified(), 0);
  editors_.confirm = true;
  view_.grid.Line(0).Button(4)->click();
  EXPECT_EQ(Rows().GetCell(0, 4)->gap, 7.5);
  EXPECT_EQ(Page().IsModified(), 1);

  // The check sees the typed texts, spaces gone.
  view_.Edit(0, 1)->setText(QStringLiteral("a b"));
  Page().CheckFormat();
  ASSERT_EQ(editors_.checked.size(), 1u);
  // The checked copy holds "ab": typed text with its spaces removed.
  EXPECT_EQ(editors_.checked[0].GetCell(0, 1)->text, "ab");

  // Leading of a whole column, each confirmed action at once.
  editors_.leading_actions = {{2, true}, {0, true}, {2, false}};
  // Every row ends with leading on in column 0 and off in column 2, the last action for each
  // column winning.
  Page().ModifyLeading();
  for (const model::FormatRow& row : Rows().Rows()) {
    EXPECT_EQ(row.cells[0].leading, 1);
    EXPECT_EQ(row.cells[2].leading, 0);
  }

  // With zero rows the check is refused with kNoDataToCheck and CheckFormat is not called again.
  OpenRows(0);
  messages_.Expect(FormatProjectPage::kNoDataToCheck);
  Page().CheckFormat();
  EXPECT_EQ(editors_.checked.size(), 1u);
}

TEST_F(FormatPageTest, ACommonEditKeepsWhatWasTyped) {
  CreateProject(File("common.vqf"));
  Page().Project().common.selected_item = model::CommonProps::kSelectBorder;
  view_.Edit(1, 0)->setText(QStringLiteral("Typed:"));
  // With the border selected the common edit is answered by the scripted editors; the text typed
  // just before survives in both the project and the edit.
  Page().EditCommonProperty();
  EXPECT_EQ(Rows().GetCell(1, 0)->text, "Typed:");
  EXPECT_EQ(view_.Edit(1, 0)->text(), QStringLiteral("Typed:"));
  EXPECT_EQ(Page().IsModified(), 1);

  Page().SetModifiedFlag(false);
  Page().Project().common.selected_item = model::CommonProps::kSelectMark1;
  // The first mark slot is reserved: the page only shows kMarksReserved and nothing is modified.
  messages_.Expect(kMarksReserved);
  Page().EditCommonProperty();
  EXPECT_EQ(Page().IsModified(), 0);
}

TEST_F(FormatPageTest, PreviewAndCloseUpDrawFromTheProgramsGenerator) {
  OpenRows(1);
  model::FormatCell* digits = Page().Project().rows.GetCell(0, 1);
  view_.Edit(0, 1)->setText(QStringLiteral("4 ~ 4 = 0"));
  // Row 0, cell 1 becomes a random-number cell whose parameters are typed with spaces.
  digits->kind = model::FormatCell::kRandomNumber;
  const render::PaperSetup paper = A4();
  ASSERT_EQ(Page().PrintProject(paper, 0), 1);
  ASSERT_EQ(Page().ShowCloseUp(paper), 1);
  // Label after label, run after run, from one sequence that started with the program.
  model::CrtRandom expected;
  // Copied after the print, so the copy holds the texts the page took over; a fresh CrtRandom
  // reproduces the first value the page's generator gave.
  model::FormatCell cell = *digits;
  const std::string first = model::CellKinds::GenerateText(cell, 0, expected);
  ASSERT_EQ(previews_.first_labels.size(), 2u);
  EXPECT_EQ(previews_.first_labels[0][1], first);
  // The close-up's first label differs because it continues the same random sequence instead of
  // restarting it.
  EXPECT_NE(previews_.first_labels[1][1], first);
  EXPECT_EQ(Page().IsModified(), 1);  // the typed parameters lost their spaces

  // An invalid cell stops both before any layout.
  view_.Edit(0, 1)->setText(QStringLiteral("0~5=3"));
  messages_.Expect(FormatProjectPage::kFormatError);
  EXPECT_EQ(Page().PrintProject(paper, 0), 0);
  messages_.Expect(FormatProjectPage::kFormatError);
  EXPECT_EQ(Page().ShowCloseUp(paper), 0);
  EXPECT_EQ(previews_.first_labels.size(), 2u);
}

TEST_F(FormatPageTest, PropertyButtonsMarkModifiedOnlyWhenConfirmed) {
  CreateProject(File("props.vqf"));
  using Handler = void (FormatProjectPage::*)();
  // The five buttons are called through member pointers; each must mark modified and refresh the
  // summaries exactly once when confirmed, and do neither when cancelled.
  const std::pair<const char*, Handler> buttons[] = {{"place", &FormatProjectPage::EditPlace},
                                                     {"trace", &FormatProjectPage::EditTrace},
                                                     {"align", &FormatProjectPage::EditAlign},
                                                     {"zorder", &FormatProjectPage::EditZorder},
                                                     {"import", &FormatProjectPage::ImportLabels}};
  for (bool confirm : {false, true}) {
    for (const auto& [name, handler] : buttons) {
      SCOPED_TRACE(std::string(name) + (confirm ? " confirmed" : " cancelled"));
      editors_.confirm = confirm;
      const int summaries = view_.summaries;
      Page().SetModifiedFlag(false);
      (Page().*handler)();
      EXPECT_EQ(Page().IsModified(), confirm ? 1 : 0);
      EXPECT_EQ(view_.summaries, summaries + (confirm ? 1 : 0));
    }
  }
  // Only the confirmed import changes the place, giving it the imported sheet's 40.0 label height.
  EXPECT_EQ(Page().Project().place.label_height, 40.0);  // the imported sheet's
  // The generated rows stay left-aligned in their block: the short list of horizontal modes.
  EXPECT_EQ(editors_.align_full_lists, (std::vector<bool>{false, false}));
}

TEST_F(FormatPageTest, AFailedSaveKeepsThePageModified) {
  // The project is created inside gone, which is then removed so saving to the same path fails.
  std::filesystem::create_directories(work_.path() / "gone");
  CreateProject(File("gone/a.vqf"));
  view_.Edit(0, 0)->setText(QStringLiteral("typed"));
  std::filesystem::remove_all(work_.path() / "gone");
  messages_.Expect(FormatProjectPage::kCannotSave);
  // kCannotSave is shown and the modified flag stays set.
  EXPECT_EQ(Page().SaveProject(), 0);
  EXPECT_EQ(Page().IsModified(), 1);
  // Save as asks the save question of a modified page first; No goes on.
  messages_.Expect(kSaveQuestion, MessageResult::No);
  // The save-as target's folder does not exist, so kCannotSaveAs follows and the old path remains.
  files_.ExpectChoose(FileDialogKind::kSave, File("missing/b.vqf"));
  messages_.Expect(FormatProjectPage::kCannotSaveAs);
  std::string given;
  EXPECT_EQ(Page().DoProjectCommand(kCmdSaveAs, given), kStatusSaveAsFailed);
  EXPECT_EQ(Page().GetProjectPath(), File("gone/a.vqf"));
  EXPECT_EQ(Page().IsModified(), 1);
  // Saved elsewhere, it is not modified any more and the file holds the typed text; a Yes to
  // the question first fails on the old file and still goes on to the new name.
  messages_.Expect(kSaveQuestion, MessageResult::Yes);
  files_.ExpectChoose(FileDialogKind::kSave, File("b.vqf"));
  messages_.Expect(FormatProjectPage::kCannotSave);
  // The Yes first tries the old file and fails with kCannotSave, then still saves under b.vqf.
  EXPECT_EQ(Page().DoProjectCommand(kCmdSaveAs, given), kStatusSaveAsDone);
  EXPECT_EQ(Page().IsModified(), 0);
  EXPECT_EQ(host_.title, File("b.vqf"));
  ASSERT_TRUE(std::filesystem::exists(File("b.vqf")));
  EXPECT_EQ(ReadFormat(File("b.vqf")).rows.GetCell(0, 0)->text, "typed");
}

TEST_F(FormatPageTest, RecentPathsAndTheLastProject) {
  CreateProject(File("recent.vqf"));
  // Reopening the project already open returns -1 without any question.
  EXPECT_EQ(Page().OpenRecentProject(File("recent.vqf")), -1);  // open already: nothing asked
  CreateProject(File("other.vqf"));                             // not modified: no question
  // A modified page asks first; Cancel leaves everything.
  view_.Edit(0, 0)->setText(QStringLiteral("changed"));
  // Cancel to the save question returns -1 and keeps other.vqf open.
  messages_.Expect(kSaveQuestion, MessageResult::Cancel);
  EXPECT_EQ(Page().OpenRecentProject(File("recent.vqf")), -1);
  EXPECT_EQ(Page().GetProjectPath(), File("other.vqf"));
  messages_.Expect(kSaveQuestion, MessageResult::No);
  // No discards the change and opens recent.vqf, unmodified.
  EXPECT_EQ(Page().OpenRecentProject(File("recent.vqf")), 1);
  EXPECT_EQ(Page().IsModified(), 0);

  // The start-up reopens silently; a missing file leaves no project and says nothing.
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.CreateOrOpen());
  Page().StoreLastProject(settings);
  EXPECT_EQ(settings.LoadFormatLastProject(), File("recent.vqf"));
  std::filesystem::remove(File("recent.vqf"));
  // A second page on the same services and view reopens the stored path at start-up; with the file
  // gone it ends with no project and shows no message.
  FormatProjectPage fresh(services_, view_);
  fresh.ReopenLastProject(settings);
  EXPECT_EQ(fresh.HasProject(), 0);
}

}  // namespace
}  // namespace vellumora::pages::testing
