// The main sheet as a window (offscreen): its menu bar, buttons, title, pages and closing, with
// scripted questions and file dialogs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

#include "MenuDriver.h"
#include "app/SheetMain.h"
#include "controls/ControlId.h"
#include "controls/ScriptedFileDialogService.h"
#include "pages/MenuCommands.h"
#include "pages/single/SheetMainPgSingle.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/printers/PrinterList.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using controls::FileDialogKind;
using controls::FindControl;
using testing::ChooseFromMenu;
using testing::PopupPicker;
using util::MessageResult;

// A fixture whose test sheets get scripted message boxes and file dialogs in place of real ones,
// an empty printer list and a fresh program folder; each test queues the questions and file
// choices it expects before the action that raises them.
class SheetWindow : public ::testing::Test {
 protected:
  // With no installed printer, printing ends in "Error: please choose a printer", as the button
  // test checks.
  SheetWindow() : printers_(std::vector<render::InstalledPrinter>{}) {
    services_.messages = &messages_;
    services_.files = &files_;
    services_.news_address = QUrl(QStringLiteral("about:blank"));
  }

  // Each queued message or file choice must have been used by the end of the test; otherwise Done
  // is false and `why` carries the reason into the failure.
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
  }

  // The sheet is built over the fixture's own options, printers and services, so a test may change
  // `options_` after opening, as the print test does with NoPrintPrompt. Waiting for exposure lets
  // later mouse clicks at menu rectangles land on the shown window.
  std::unique_ptr<SheetMain> Open() {
    auto sheet = std::make_unique<SheetMain>("Vellumora", options_, printers_, services_);
    sheet->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    return sheet;
  }

  static std::string Title(const SheetMain& sheet) { return sheet.windowTitle().toStdString(); }
  static QPushButton* Button(const SheetMain& sheet, int id) {
    return FindControl<QPushButton>(&sheet, id);
  }

  vellumora::testing::TempProgramFolder program_;
  vellumora::testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedFileDialogService files_;
  settings::AppOptions options_;
  render::PrinterList printers_;
  SheetMainServices services_;
};

TEST_F(SheetWindow, OpensWithItsMenuBarPagesAndSettings) {
  auto sheet = Open();
  EXPECT_EQ(Title(*sheet), "Vellumora");
  // With a 4-pixel gap after each menu, the left edges come out as 0, 59, 113 and 162.
  const int widths[] = {55, 50, 45, 40};
  int left = 0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(sheet->MenuRects()[i].left(), left);
    EXPECT_EQ(sheet->MenuRects()[i].width(), widths[i]);
    left += widths[i] + 4;
  }
  ASSERT_EQ(sheet->Tabs()->count(), 4);
  EXPECT_EQ(sheet->Tabs()->tabText(0).toStdString(), "Single");
  EXPECT_EQ(sheet->Tabs()->tabText(1).toStdString(), "Multiple");
  EXPECT_EQ(sheet->Tabs()->tabText(2).toStdString(), "Format");
  EXPECT_EQ(sheet->Tabs()->tabText(3).toStdString(), "News");
  EXPECT_EQ(sheet->KindAt(1), pages::PageKind::kMultiple);
  EXPECT_EQ(sheet->KindAt(2), pages::PageKind::kFormat);
  EXPECT_EQ(sheet->ActiveIndex(), 0);
  EXPECT_FALSE(Button(*sheet, SheetMain::kIdPreview)->isEnabled());
  EXPECT_FALSE(Button(*sheet, SheetMain::kIdPrint)->isEnabled());
  EXPECT_FALSE(Button(*sheet, SheetMain::kIdCloseUp)->isVisible());
  EXPECT_FALSE(Button(*sheet, SheetMain::kIdHelp)->isVisible());
  // Opening the sheet alone is enough to create the settings file in the program folder.
  EXPECT_TRUE(std::filesystem::exists(program_.SettingsPath()));
  EXPECT_TRUE(sheet->Instance().IsListening());
}

TEST_F(SheetWindow, TheMenuBarRunsProjectCommands) {
  auto sheet = Open();
  const std::string path = work_.File("menu.vqs");
  files_.ExpectChoose(FileDialogKind::kNewProject, path);
  // Menu 0 holds the project commands, and its items are named by their command numbers as text.
  ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdNew)}));
  // A HotItem of -1 means no menu stays highlighted once the command has run.
  EXPECT_EQ(sheet->HotItem(), -1);
  EXPECT_EQ(sheet->SinglePage()->Logic().GetProjectPath(), path);
  EXPECT_EQ(Title(*sheet), "Vellumora - " + path);
  EXPECT_TRUE(Button(*sheet, SheetMain::kIdPreview)->isEnabled());
  EXPECT_TRUE(Button(*sheet, SheetMain::kIdPrint)->isEnabled());

  // The recent list now holds it, under Project, Recent.
  std::string unused;
  // Closing the project first makes the reopen through Recent observable; the command's text
  // result is not needed.
  sheet->SinglePage()->Logic().DoProjectCommand(pages::kCmdClose, unused);
  ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {"Recent", QString::number(pages::kCmdRecentFirst)}));
  EXPECT_EQ(sheet->SinglePage()->Logic().GetProjectPath(), path);

  // On the news page: no project, the title names the page, the project commands are greyed.
  sheet->SetActiveIndex(sheet->Tabs()->count() - 1);
  EXPECT_EQ(Title(*sheet), "Vellumora - News");
  EXPECT_FALSE(Button(*sheet, SheetMain::kIdPreview)->isEnabled());
  // An empty choice list means the popup is only looked at: its items and their enabled states are
  // recorded and none is chosen.
  PopupPicker look({});
  QTest::mouseClick(sheet.get(), Qt::LeftButton, {}, sheet->MenuRects()[0].center());
  std::map<QString, bool> enabled(look.Seen().begin(), look.Seen().end());
  ASSERT_FALSE(enabled.empty());
  EXPECT_FALSE(enabled[QString::number(pages::kCmdNew)]);
  EXPECT_FALSE(enabled[QString::number(pages::kCmdSave)]);
  sheet->SetActiveIndex(0);
  EXPECT_EQ(Title(*sheet), "Vellumora - " + path);
}

TEST_F(SheetWindow, HiddenButtonsAndKeys) {
  auto sheet = Open();
  // Enter and the hidden OK button: the close-up; Esc: the preview.
  messages_.Expect("No project for previewing");
  // Return reaches the hidden close-up button, which with no project answers "No project for
  // previewing". Escape goes to the preview, which has a different message, and the window stays
  // open.
  QTest::keyClick(sheet.get(), Qt::Key_Return);
  messages_.Expect("Please create or open a project for previewing");
  QTest::keyClick(sheet.get(), Qt::Key_Escape);
  EXPECT_TRUE(sheet->isVisible());
  messages_.Expect("Please create or open a project for previewing");
  // The click on the disabled Print button raises nothing, so the queued message is used by the
  // direct PreviewOrPrint(true) call that follows.
  QTest::mouseClick(Button(*sheet, SheetMain::kIdPrint), Qt::LeftButton);  // disabled: nothing
  sheet->Controller().PreviewOrPrint(true);

  // The top right corner uncovers the close-up button; elsewhere nothing happens.
  QTest::mouseClick(sheet.get(), Qt::LeftButton, {}, QPoint(sheet->width() / 2, 2));
  EXPECT_FALSE(Button(*sheet, SheetMain::kIdCloseUp)->isVisible());
  QTest::mouseClick(sheet.get(), Qt::LeftButton, {}, QPoint(sheet->width() - 3, 2));
  ASSERT_TRUE(Button(*sheet, SheetMain::kIdCloseUp)->isVisible());
  messages_.Expect("No project for previewing");
  QTest::mouseClick(Button(*sheet, SheetMain::kIdCloseUp), Qt::LeftButton);
}

// The inner scope destroys the first sheet, which stores the settings, before the second sheet
// reads them back.
TEST_F(SheetWindow, ClosingAsksThenStoresTheSettings) {
  const std::string path = work_.File("kept.vqs");
  {
    auto sheet = Open();
    files_.ExpectChoose(FileDialogKind::kNewProject, path);
    sheet->Controller().RunCommand(pages::kCmdNew);
    sheet->Controller().RunCommand(pages::kCmdAlwaysOnTop);
    EXPECT_TRUE(sheet->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QTest::keyClicks(FindControl(sheet->SinglePage(), pages::SheetMainPgSingle::kIdLabelText),
                     " and more");
    sheet->SetActiveIndex(1);

    // Cancel keeps the window: close() returns false. Yes saves the edited label text and then
    // closes.
    messages_.Expect("Save change before exit?", MessageResult::Cancel);
    EXPECT_FALSE(sheet->close());
    EXPECT_TRUE(sheet->isVisible());
    messages_.Expect("Save change before exit?", MessageResult::Yes);
    sheet->close();
    EXPECT_FALSE(sheet->isVisible());
  }
  // The next start: the same project, page and options.
  settings::AppOptions options;
  // A fresh AppOptions is filled from the stored settings, so AlwaysOnTop comes back as 1 together
  // with the window flag.
  SheetMain next("Vellumora", options, printers_, services_);
  EXPECT_EQ(next.SinglePage()->Logic().GetProjectPath(), path);
  EXPECT_NE(next.SinglePage()->EditorText().find(" and more"), std::string::npos);
  EXPECT_EQ(next.ActiveIndex(), 1);
  EXPECT_EQ(options.AlwaysOnTop, 1);
  EXPECT_TRUE(next.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(SheetWindow, PreviewCloseUpAndPrintFromTheButtons) {
  auto sheet = Open();
  files_.ExpectChoose(FileDialogKind::kNewProject, work_.File("p.vqs"));
  sheet->Controller().RunCommand(pages::kCmdNew);
  settings::PrinterSettings& paper = printers_.Settings();
  // Zero left and top edges are set on the list's own printer settings before previewing.
  paper.edge_left = paper.edge_top = 0;

  // The preview sheet and the close-up view come up over the page's layout.
  testing::ModalOf<QDialog> preview([](QDialog* dialog) { dialog->reject(); },
                                    "Preview single printing");
  QTest::mouseClick(Button(*sheet, SheetMain::kIdPreview), Qt::LeftButton);
  EXPECT_TRUE(preview.Appeared());
  testing::ModalOf<QDialog> close_up([](QDialog* dialog) { dialog->reject(); }, "Close-up view");
  QTest::keyClick(sheet.get(), Qt::Key_Return);
  EXPECT_TRUE(close_up.Appeared());
  // Previewing and the close-up view leave the project unmodified.
  EXPECT_EQ(sheet->SinglePage()->Logic().IsModified(), 0);

  // No printer installed: printing says so (the confirmation is turned off here).
  options_.NoPrintPrompt = 1;
  messages_.Expect("Error: please choose a printer");
  QTest::mouseClick(Button(*sheet, SheetMain::kIdPrint), Qt::LeftButton);
}

TEST_F(SheetWindow, TheNewsPageComesAndGoes) {
  auto sheet = Open();
  sheet->SetActiveIndex(0);
  // News is the last tab, so the project pages are all the others: 3 of the 4.
  const int project_pages = sheet->Tabs()->count() - 1;
  sheet->SetNewsPageShown(false);
  EXPECT_EQ(sheet->Tabs()->count(), project_pages);
  // Hiding an already hidden News page changes nothing.
  sheet->SetNewsPageShown(false);
  EXPECT_EQ(sheet->Tabs()->count(), project_pages);
  sheet->SetNewsPageShown(true);
  ASSERT_EQ(sheet->Tabs()->count(), project_pages + 1);
  // Showing the page again appends it after the project pages, so the front page keeps index 0 and
  // News sits at index project_pages.
  EXPECT_EQ(sheet->ActiveIndex(), 0);  // the page in front stays in front
  EXPECT_EQ(sheet->KindAt(project_pages), pages::PageKind::kNews);
}

}  // namespace
}  // namespace vellumora::app
