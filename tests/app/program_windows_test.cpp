// The program's windows as a user meets them, run through the real start-up and the sheet's
// modal loop: "Always on top" leaves the program running, the help window and the unit
// converter take input over the modal sheet and over a modal dialog, and Escape cancels the
// whole font dialog.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <filesystem>

#include "MenuDriver.h"
#include "ProgramRun.h"
#include "app/QtSheetDialogs.h"
#include "controls/BaseDialog.h"
#include "controls/ControlId.h"
#include "controls/TextStatic.h"
#include "pages/MenuCommands.h"
#include "pages/news/SheetMainPgNews.h"
#include "pages/single/SheetMainPgSingle.h"
#include "platform/HelpWindow.h"
#include "platform/ModalFront.h"
#include "platform/QtFontChooser.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "tools/unit_converter/DlgUnitExchange.h"

namespace vellumora::app {
namespace {

using controls::FindControl;
using testing::ChooseFromMenu;
using testing::ModalOf;
using testing::RunningSheet;
using vellumora::testing::TempProgramFolder;
using vellumora::testing::WriteFileBytes;

// A click as the window system delivers it: to the native window, which drops it while a modal
// window blocks that window.
void ClickAsTheUser(QWidget* target, QPoint at) {
  QWidget* top = target->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, at));
}

// The middle of the first link of the page shown, in the browser's viewport.
QPoint FirstLink(QTextBrowser* browser) {
  for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      if (!fragment.fragment().charFormat().isAnchor()) continue;
      QTextCursor cursor(browser->document());
      cursor.setPosition(fragment.fragment().position() + 1);
      return browser->cursorRect(cursor).center();
    }
  }
  return QPoint(-1, -1);
}

// Help pages of the program folder: a first page linking to a second.
void WriteHelpPages(const TempProgramFolder& program) {
  namespace fs = std::filesystem;
  const fs::path htm = program.Path() / "help" / "htm";
  for (const char* folder : {"about", "property/common/border/polygon"}) {
    fs::create_directories(htm / folder);
  }
  const std::string first =
      "<html><body><p><a href=\"second.htm\">Second page</a></p></body></html>";
  WriteFileBytes((htm / "about" / "about.htm").string(), first);
  WriteFileBytes((htm / "property/common/border/polygon/polygonlib.htm").string(),
                 "<html><body><p><a href=\"../../../../about/second.htm\">Second page</a></p>"
                 "</body></html>");
  WriteFileBytes((htm / "about" / "second.htm").string(), "<html><body>Second</body></html>");
}

platform::HelpWindow* HelpWindowShown() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* help = qobject_cast<platform::HelpWindow*>(window); help && help->isVisible()) {
      return help;
    }
  }
  return nullptr;
}

// Follows the first link of the help window with a click; true when the second page came.
bool HelpTakesAClick() {
  platform::HelpWindow* help = HelpWindowShown();
  if (help == nullptr) return false;
  QTest::qWait(50);
  QTextBrowser* browser = help->Browser();
  ClickAsTheUser(browser->viewport(), FirstLink(browser));
  QTest::qWait(50);
  return browser->source().fileName() == "second.htm";
}

// Converts 25.4 mm to inches with a click on "Calculating ..."; true when the answer came.
bool ConverterTakesAClick(tools::DlgUnitExchange* converter) {
  if (converter == nullptr || !converter->isVisible()) return false;
  QTest::qWait(50);
  FindControl<QLineEdit>(converter, 1089)->setText("25.4");
  FindControl<QRadioButton>(converter, 1047)->setChecked(true);  // from mm
  FindControl<QRadioButton>(converter, 1359)->setChecked(true);  // to inch
  auto* result = FindControl<controls::TextStatic>(converter, 1088);
  result->SetText("");
  auto* calculate = FindControl<QAbstractButton>(converter, 1090);
  ClickAsTheUser(calculate, calculate->rect().center());
  QTest::qWait(50);
  return !result->Text().empty();
}

TEST(ProgramWindows, AlwaysOnTopTogglesWhileTheProgramRuns) {
  TempProgramFolder program;
  QRect before, after;
  bool on_top = false, closed_by_user = false;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    before = sheet->geometry();
    ASSERT_TRUE(ChooseFromMenu(*sheet, 1, {QString::number(pages::kCmdAlwaysOnTop)}));
    QTimer::singleShot(200, [&] {
      SheetMain* still = RunningSheet();
      ASSERT_NE(still, nullptr) << "the sheet is gone";
      after = still->geometry();
      on_top = still->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
      closed_by_user = true;
      still->close();
    });
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(closed_by_user) << "the program ended with the option";
  EXPECT_TRUE(on_top);
  EXPECT_EQ(after, before);
  // The exit stored the option.
  settings::AppOptions options;
  settings::PrinterSettings printer;
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  settings.LoadGlobalGeneral(options, printer);
  EXPECT_EQ(options.AlwaysOnTop, 1);
}

TEST(ProgramWindows, HelpAndConverterTakeInputOverModalWindows) {
  TempProgramFolder program;
  WriteHelpPages(program);
  bool over_sheet_help = false, over_sheet_converter = false;
  bool over_dialog_help = false, over_dialog_converter = false, tied_to_dialog = false;
  bool after_dialog_help = false;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    // Over the sheet: Help, "Help contents"; Tools, Assistant, "Unit exchange".
    ASSERT_TRUE(ChooseFromMenu(*sheet, 3, {QString::number(pages::kCmdHelpContents)}));
    over_sheet_help = HelpTakesAClick();
    ASSERT_TRUE(ChooseFromMenu(*sheet, 2, {"Assistant", QString::number(pages::kCmdUnitExchange)}));
    over_sheet_converter = ConverterTakesAClick(sheet->OwnDialogs()->UnitExchange());

    // Over a modal dialog of the sheet: its F1, and the converter as an editor opens it.
    ModalOf<controls::BaseDialog> library([&](controls::BaseDialog* dialog) {
      QTest::keyClick(dialog, Qt::Key_F1);
      over_dialog_help = HelpTakesAClick();
      tied_to_dialog = platform::ModalFront::TiedTo(HelpWindowShown()) == dialog->windowHandle();
      sheet->OwnDialogs()->ShowUnitExchange();
      over_dialog_converter = ConverterTakesAClick(sheet->OwnDialogs()->UnitExchange());
      dialog->reject();
    });
    QTest::mouseClick(FindControl<QPushButton>(sheet, SheetMain::kIdHelp), Qt::LeftButton);
    EXPECT_TRUE(library.Appeared());
    // The dialog gone, the help window still works over the sheet.
    QTest::qWait(50);
    ASSERT_TRUE(ChooseFromMenu(*sheet, 3, {QString::number(pages::kCmdHelpContents)}));
    after_dialog_help = HelpTakesAClick();
    sheet->close();
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  EXPECT_TRUE(over_sheet_help);
  EXPECT_TRUE(over_sheet_converter);
  EXPECT_TRUE(over_dialog_help);
  EXPECT_TRUE(tied_to_dialog);
  EXPECT_TRUE(over_dialog_converter);
  EXPECT_TRUE(after_dialog_help);
}

TEST(ProgramWindows, EscapeCancelsTheWholeFontDialog) {
  TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::string project = work.File("font.vqs");
  std::filesystem::copy_file(program.Template("default.vqs"), project);
  {
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
    ASSERT_TRUE(settings.SaveSingleLastProject(project));
  }
  bool appeared = false, gone_after_escape = false, pane_kept = false;
  QColor sample_color;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    ModalOf<platform::FontColorDialog> font([&](platform::FontColorDialog* dialog) {
      appeared = true;
      dialog->SetTextColor(QColor(0x12, 0x80, 0xC0));
      sample_color = dialog->Sample()->palette().color(QPalette::Text);
      // The user works in the family list, then presses Escape.
      QWidget* focus = dialog->FontPane()->findChild<QListView*>();
      ASSERT_NE(focus, nullptr);
      focus->setFocus();
      QTest::qWait(20);
      QTest::keyClick(focus, Qt::Key_Escape);
      pane_kept = dialog->FontPane()->isVisible() || !dialog->isVisible();
      QTest::qWait(50);
      gone_after_escape = !dialog->isVisible();
      if (dialog->isVisible()) dialog->reject();
    });
    auto* font_button =
        FindControl<QAbstractButton>(sheet->SinglePage(), pages::SheetMainPgSingle::kIdFontButton);
    ASSERT_NE(font_button, nullptr);
    QTest::mouseClick(font_button, Qt::LeftButton);
    sheet->close();
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(appeared);
  EXPECT_TRUE(gone_after_escape) << "the first Escape left the dialog open";
  EXPECT_TRUE(pane_kept);
  EXPECT_EQ(sample_color, QColor(0x12, 0x80, 0xC0));
}

TEST(ProgramWindows, AsRootTheNewsPageSaysWhyInsteadOfLoading) {
  if (geteuid() != 0) GTEST_SKIP() << "runs as root only";
  TempProgramFolder program;
  {
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
    // The News page, the last tab, was the last one shown (a page past the end means the last).
    ASSERT_TRUE(settings.SaveMainLastPage(99));
  }
  bool refused = false, no_engine = false;
  QString text;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->ActiveIndex(), sheet->PageCount() - 1);
    pages::SheetMainPgNews* news = sheet->NewsPage();
    refused = news->Refusal() != nullptr && news->Refusal()->isVisible();
    if (refused) text = news->Refusal()->text();
    no_engine = news->Browser() == nullptr;
    sheet->close();
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(no_engine);
  EXPECT_TRUE(text.contains(pages::SheetMainPgNews::NewsAddress().toString()))
      << text.toStdString();
}

// F1 anywhere on the sheet opens the help of the page in front, as "In-place help" does.
TEST(ProgramWindows, F1OnTheSheetOpensThePageHelp) {
  TempProgramFolder program;
  const std::vector<std::pair<int, std::string>> pages_and_topics = {
      {0, "project/single/single.htm"},
      {1, "project/multiple/multiple.htm"},
      {2, "project/format/format.htm"}};
  for (const auto& [index, topic] : pages_and_topics) {
    const std::filesystem::path page = program.Path() / "help" / "htm" / topic;
    std::filesystem::create_directories(page.parent_path());
    WriteFileBytes(page.string(), "<html><body>page</body></html>");
  }
  std::vector<std::string> shown;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    for (const auto& [index, topic] : pages_and_topics) {
      sheet->activateWindow();  // the help window of the last round closed
      sheet->Tabs()->setCurrentIndex(index);
      sheet->Tabs()->tabBar()->setFocus();
      QTest::qWait(20);
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet,
                      Qt::Key_F1);
      platform::HelpWindow* help = HelpWindowShown();
      shown.push_back(help != nullptr ? help->Browser()->source().toLocalFile().toStdString()
                                      : std::string("no help window"));
      if (help != nullptr) help->close();
    }
    sheet->close();
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_EQ(shown.size(), pages_and_topics.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_TRUE(shown[i].ends_with("/help/htm/" + pages_and_topics[i].second)) << shown[i];
  }
}

}  // namespace
}  // namespace vellumora::app
