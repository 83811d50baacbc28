// The Format page's window: what it enables as a project comes and goes, where its grid lies,
// and its row buttons.

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include "PageFixture.h"
#include "controls/ControlId.h"
#include "controls/TipBitmapButton.h"
#include "model/BaseFormat.h"
#include "model/TextLimits.h"
#include "pages/PropertyRows.h"
#include "pages/format/SheetMainPgFormat.h"

namespace vellumora::pages::testing {
namespace {

using controls::FindControl;
using util::MessageResult;
using Window = SheetMainPgFormat;

// Each test gets a freshly shown Format page wired to scripted message and file dialogs, a
// recording host and option, editor and temp-folder members; TearDown then fails the test if
// either dialog script was left with unmet expectations.
class FormatPageWindow : public ::testing::Test {
 protected:
  // The service pointers must be set before the window is built, because the window receives
  // `services_` in its constructor.
  FormatPageWindow() {
    services_.messages = &messages_;
    services_.files = &files_;
    services_.editors = &editors_;
    services_.options = &options_;
    services_.host = &host_;
    window_ = std::make_unique<Window>(services_);
    window_->resize(window_->sizeHint());
    window_->show();
    // Waiting for exposure lets the later geometry checks see a laid-out window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    std::string why;
    // `Done` writes the reason for an unmet expectation into `why`, which becomes the failure
    // message.
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
  }
  void Click(int id) {
    auto* button = FindControl<QAbstractButton>(window_.get(), id);
    // An ASSERT in this void helper returns only from `Click`; the calling test goes on.
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  QLineEdit* FirstCell(int line) {
    // Grid controls are numbered `kGridIdBase + 256 * row + column`, so row 1's first cell is
    // `kGridIdBase + 256`; null means that row has no cells.
    return FindControl<QLineEdit>(window_.get(), Window::kGridIdBase + 256 * line);
  }

  vellumora::testing::TempProgramFolder program_;
  vellumora::testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedFileDialogService files_;
  AnsweringEditors editors_;
  settings::AppOptions options_;
  RecordingHost host_;
  PageServices services_;
  // Declared last, the window is destroyed first, before the services it points to.
  std::unique_ptr<Window> window_;
};

TEST_F(FormatPageWindow, ButtonsFollowTheProjectAndTheGridFillsItsBox) {
  // Each of these is disabled while no project is open and enabled while one is.
  const int project_controls[] = {PropertyRows::kIdPlaceButton,
                                  PropertyRows::kIdTraceButton,
                                  PropertyRows::kIdFontButton,
                                  PropertyRows::kIdAlignButton,
                                  PropertyRows::kIdZorderButton,
                                  PropertyRows::kIdCommonButton,
                                  PropertyRows::kIdPickButton,
                                  Window::kIdRowUp,
                                  Window::kIdRowDown,
                                  Window::kIdRowAdd,
                                  Window::kIdRowDelete,
                                  Window::kIdCheck,
                                  Window::kIdLeading,
                                  PropertyRows::kIdPlaceSummary,
                                  PropertyRows::kIdAlignSummary};
  for (int id : project_controls) {
    ASSERT_NE(FindControl<QWidget>(window_.get(), id), nullptr) << id;
    EXPECT_FALSE(FindControl<QWidget>(window_.get(), id)->isEnabled()) << id;
  }
  // No project means the grid has no rows at all.
  EXPECT_EQ(FirstCell(0), nullptr);

  // The New command asks for a file name; the script answers with a file in the temporary folder.
  files_.ExpectChoose(controls::FileDialogKind::kNewProject, work_.File("tags.vqf"));
  std::string given;
  ASSERT_EQ(window_->Logic().DoProjectCommand(kCmdNew, given), kStatusNewDone);
  for (int id : project_controls) {
    EXPECT_TRUE(FindControl<QWidget>(window_.get(), id)->isEnabled()) << id;
  }
  // The template's two rows, inside the "Form " box; the eighth row would still fit.
  const QRect box = FindControl<QGroupBox>(window_.get(), Window::kIdFormBox)->geometry();
  ASSERT_NE(FirstCell(1), nullptr);
  EXPECT_EQ(FirstCell(0)->text(), QStringLiteral("No."));
  EXPECT_TRUE(box.contains(FirstCell(0)->geometry()));
  const QRect radio =
      FindControl<QWidget>(window_.get(), Window::kGridIdBase + 256 + 10)->geometry();
  // The row 1 control at column 10, moved down six more rows of height plus one pixel, sits where
  // an eighth row's would, so the box must have room for it.
  EXPECT_TRUE(box.contains(radio.translated(0, 6 * (radio.height() + 1))));
  EXPECT_EQ(FindControl<controls::TipBitmapButton>(window_.get(), Window::kIdLeading)->TipText(),
            QStringLiteral("Set or remove leading features for specified column "));

  // The row buttons: the second row goes up, then is deleted.
  FindControl<QAbstractButton>(window_.get(), Window::kGridIdBase + 256 + 10)->click();
  // With the second row selected, moving it up puts its "Code:" cell in row 0.
  Click(Window::kIdRowUp);
  EXPECT_EQ(FirstCell(0)->text(), QStringLiteral("Code:"));
  // Deleting asks for confirmation; answering Yes removes the selected row, leaving the original
  // first row alone.
  messages_.Expect(FormatProjectPage::kDeleteQuestion, MessageResult::Yes);
  Click(Window::kIdRowDelete);
  EXPECT_EQ(FirstCell(0)->text(), QStringLiteral("No."));
  EXPECT_EQ(FirstCell(1), nullptr);
  EXPECT_EQ(window_->Logic().Project().rows.RowCount(), 1);

  // Close empties the grid and disables everything again.
  messages_.Expect("Save change of the Format project?", MessageResult::No);
  // The deletion left the project modified, so Close asks to save; No discards the change.
  ASSERT_EQ(window_->Logic().DoProjectCommand(kCmdClose, given), kStatusOther);
  EXPECT_EQ(FirstCell(0), nullptr);
  for (int id : project_controls) {
    EXPECT_FALSE(FindControl<QWidget>(window_.get(), id)->isEnabled()) << id;
  }
  // Closing also turns off the host's buttons.
  EXPECT_FALSE(host_.buttons_enabled);
}

// A cell longer than a line edit keeps by default (32,767 characters) opens whole: the project
// is not modified, and a save writes the file as it was.
TEST_F(FormatPageWindow, LongCellsOpenWholeAndSaveByteForByte) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Each text is longer than the line edit's 32,767-character default.
  const Case cases[] = {
      {"40,000 letters", std::string(40000, 'x')},
      {"40,000 Windows-1252 bytes", std::string(40000, '\xE9')},
      {"as long as a file's cell may be", std::string(model::kMaxTextBytes, '7')},
  };
  for (const Case& c : cases) {
    // Each file is written by the model itself, without the window, so `before` holds bytes the
    // page never touched.
    model::BaseFormat project;
    int32_t version = 0;
    ASSERT_TRUE(project.Open(program_.Template("default.vqf"), &version, nullptr));
    project.rows.GetCell(0, 0)->text = c.text;
    const std::string path = work_.File("long.vqf");
    ASSERT_TRUE(project.SaveAs(path));
    const std::string before = vellumora::testing::ReadFileBytes(path);

    ASSERT_TRUE(window_->Logic().OpenByPath(path, true)) << c.what;
    // Opening the long cell must not mark the project changed, or the save below would have
    // something to write.
    EXPECT_EQ(window_->Logic().IsModified(), 0) << c.what;
    std::string given;
    window_->Logic().DoProjectCommand(kCmdSave, given);
    EXPECT_TRUE(vellumora::testing::ReadFileBytes(path) == before) << c.what;
    // The model keeps the whole text rather than a part cut to the editor's length.
    EXPECT_EQ(window_->Logic().Project().rows.GetCell(0, 0)->text.size(), c.text.size());
  }
}

}  // namespace
}  // namespace vellumora::pages::testing
