// The program from start-up to exit in a program folder of its own, with its real windows and
// dialogs: a Single project made from the template, its text typed, saved, closed, opened
// again and printed to a real CUPS queue that writes a PDF file; then the next start finds the
// project again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "EndToEndKit.h"
#include "MenuDriver.h"
#include "ProgramRun.h"
#include "app/MainApp.h"
#include "controls/ControlId.h"
#include "controls/LabelRichEdit.h"
#include "pages/MenuCommands.h"
#include "pages/single/SheetMainPgSingle.h"
#include "render/printers/PrinterList.h"
#include "render/printjob/StartPrintingConfirmation.h"
#include "settings/SettingsFile.h"
#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using controls::FindControl;
using testing::ChooseFile;
using testing::ChooseFromMenu;
using testing::ModalOf;
using testing::PdfText;
using testing::RunningSheet;
using vellumora::testing::CupsTestServer;

// The user's steps run in a zero-delay single-shot timer, so they start only once RunProgram has
// started the event loop. Results go into locals that are checked after the program exits. An
// ASSERT inside the lambda returns only from the lambda, so `finished`, set as the last step,
// stays false when any step fails.
TEST(EndToEnd, MakeSaveReopenAndPrintASingleProject) {
  if (!testing::HavePrintingTools()) GTEST_SKIP() << "cupsd or pdftotext is missing";
  CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  // The queue writes its jobs to the file whose path is returned. An empty path means the queue
  // could not be added.
  const std::string output = cups.AddFileQueue("labels", "Front desk");
  ASSERT_FALSE(output.empty()) << cups.LastError();

  // Both folders live until the end of the test, because the settings checked after RunProgram are
  // read while they still exist.
  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::string project = work.File("parcel labels.vqs");
  // ASSERT_NO_FATAL_FAILURE stops the test when the helper's own assertions fail.
  ASSERT_NO_FATAL_FAILURE(testing::ChooseTheOnlyPrinter());

  bool finished = false;
  std::string typed_back, printed;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    auto* text = FindControl<controls::LabelRichEdit>(sheet->SinglePage(),
                                                      pages::SheetMainPgSingle::kIdLabelText);

    // The answer for the file dialog is armed before the menu command that opens the dialog.
    // Appeared() then confirms that the dialog really came.
    auto made = ChooseFile(project);
    // Popup 0 is the Project menu. The entry is picked by its command number, given as text.
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdNew)}));
    ASSERT_TRUE(made.Appeared());
    ASSERT_EQ(sheet->windowTitle().toStdString(), "Vellumora - " + project);

    // Selecting all first makes the typing replace the template's text instead of adding to it.
    text->selectAll();
    QTest::keyClicks(text, "Parcel for Room 12");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "Handle with care");
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdSave)}));
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdClose)}));
    // The editor is empty after Close, so the text read after Open must come from the saved file.
    ASSERT_EQ(text->Text(), "");

    auto opened = ChooseFile(project);
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdOpen)}));
    ASSERT_TRUE(opened.Appeared());
    typed_back = text->Text();

    printed = testing::PrintAndWait(*sheet, output, "Handle", false);
    ASSERT_FALSE(printed.empty());
    // Closing the sheet lets RunProgram return.
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);

  EXPECT_EQ(typed_back, "Parcel for Room 12\nHandle with care");
  EXPECT_NE(printed.find("Parcel for Room 12"), std::string::npos) << printed << cups.ErrorLog();
  EXPECT_NE(printed.find("Handle with care"), std::string::npos);

  // Recent list 0 belongs to the Single page, the same number RecentKindOf gives kSingle.
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_EQ(settings.LoadSingleLastProject(), project);
  std::vector<std::string> recent;
  settings.ReadRecentList(0, recent, 0);
  EXPECT_EQ(recent, std::vector<std::string>{project});
}

}  // namespace
}  // namespace vellumora::app
