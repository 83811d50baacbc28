// A new user's first print, through the real start-up and windows: a program folder without a
// settings file leaves the unprintable edges at -10 mm, so Preview stops at the edge guard;
// its Yes opens "Setup printer & paper", which already shows the server's default queue; edges
// of 0 and Apply let the preview open, and Print prints on the chosen queue.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "EndToEndKit.h"
#include "MenuDriver.h"
#include "ProgramRun.h"
#include "controls/ControlId.h"
#include "controls/LabelRichEdit.h"
#include "controls/TextStatic.h"
#include "pages/MenuCommands.h"
#include "pages/preview/SheetPreview.h"
#include "pages/single/SheetMainPgSingle.h"
#include "render/printers/PrinterList.h"
#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "tools/import_label/DlgImportLabel.h"
#include "tools/printer_setup/DlgSetupPrinter.h"

namespace vellumora::app {
namespace {

using controls::FindControl;
using testing::ChooseFile;
using testing::ChooseFromMenu;
using testing::ModalOf;
using testing::RunningSheet;
using tools::PrinterSetupLogic;
using vellumora::testing::CupsTestServer;

// Replaces the whole text of the line edit with this id by selecting it all and typing, so the
// field's earlier value cannot mix in; a missing edit fails the test with its id and leaves this
// helper at once.
void Type(QWidget* dialog, int id, const char* text) {
  auto* edit = FindControl<QLineEdit>(dialog, id);
  ASSERT_NE(edit, nullptr) << id;
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Two queues are added with "labels" second but made the server's default, so a setup dialog
// showing "labels" proves it follows the default and not the first queue listed.
TEST(NewUser, FirstPreviewGoesThroughThePrinterSetupAndPrintsOnTheChosenQueue) {
  if (!testing::HavePrintingTools()) GTEST_SKIP() << "cupsd or pdftotext is missing";
  CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  ASSERT_FALSE(cups.AddFileQueue("archive", "Basement").empty()) << cups.LastError();
  const std::string output = cups.AddFileQueue("labels", "Front desk");
  ASSERT_FALSE(output.empty()) << cups.LastError();
  ASSERT_TRUE(cups.SetDefaultQueue("labels")) << cups.LastError();

  vellumora::testing::TempProgramFolder program;
  // Precondition of the whole test: with no settings file the edges start negative, which is what
  // makes the first Preview stop at the guard.
  ASSERT_FALSE(std::filesystem::exists(program.SettingsPath()));
  vellumora::testing::TempDir work;
  const std::string project = work.File("first.vqs");

  // These flags and strings are filled inside the callbacks and checked only after RunProgram
  // returns, because an assertion inside the lambda ends just the lambda, not the test.
  bool paper_asked = false;
  bool finished = false, guard_asked = false, setup_shown = false, previewed = false;
  std::string chosen_line, status_line, printed;
  // A zero-delay timer runs this body once RunProgram's event loop starts, after start-up has
  // built the sheet.
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    // The file answer is set up before New is chosen so it is ready when New opens its file
    // dialog.
    auto made = ChooseFile(project);
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdNew)}));
    ASSERT_TRUE(made.Appeared());
    auto* text = FindControl<controls::LabelRichEdit>(sheet->SinglePage(),
                                                      pages::SheetMainPgSingle::kIdLabelText);
    text->selectAll();
    QTest::keyClicks(text, "First label");

    // Preview: the guard asks, Yes opens the setup, which Apply closes with edges of 0.
    ModalOf<QMessageBox> guard([&](QMessageBox* box) {
      guard_asked = box->text().startsWith("Unprintable area can not be nagtive value");
      // Registered inside the guard's handler and before Yes is pressed, because that press is
      // what opens the setup dialog.
      ModalOf<tools::DlgSetupPrinter> setup([&](tools::DlgSetupPrinter* dialog) {
        setup_shown = true;
        chosen_line = FindControl<QComboBox>(dialog, PrinterSetupLogic::kPrinterId)
                          ->currentText()
                          .toStdString();
        status_line =
            FindControl<controls::TextStatic>(dialog, PrinterSetupLogic::kStatusId)->Text();
        // All four edges are typed as 0, so the edge guard that stopped the first Preview no
        // longer applies.
        for (int id : {PrinterSetupLogic::kEdgeLeftId, PrinterSetupLogic::kEdgeTopId,
                       PrinterSetupLogic::kEdgeRightId, PrinterSetupLogic::kEdgeBottomId})
          Type(dialog, id, "0");
        QTest::mouseClick(FindControl<QPushButton>(dialog, PrinterSetupLogic::kApplyId),
                          Qt::LeftButton);
      });
      QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    QTest::mouseClick(FindControl<QPushButton>(sheet, SheetMain::kIdPreview), Qt::LeftButton);
    ASSERT_TRUE(guard.Appeared());

    // The same Preview now passes the guard and shows the sheet of labels.
    ModalOf<pages::SheetPreview> preview([&](pages::SheetPreview* shown) {
      previewed = true;
      shown->reject();
    });
    // The same button as before; it reaches the preview only because Apply stored edges of 0.
    QTest::mouseClick(FindControl<QPushButton>(sheet, SheetMain::kIdPreview), Qt::LeftButton);
    ASSERT_TRUE(preview.Appeared());

    ASSERT_TRUE(testing::PressPrintAndBegin(*sheet));
    // Polls the queue's output every 100 ms, at most 200 times (about 20 s), until the PDF text
    // holds "First"; on timeout the last extracted text is kept and the check after the run fails.
    for (int wait = 0; wait < 200 && printed.find("First") == std::string::npos; ++wait) {
      QTest::qWait(100);
      printed = testing::PdfText(output);
    }
    // The page's "Import labels" runs the sheet import, which may set the printer's paper.
    ModalOf<tools::DlgImportLabel> import_sheet([&](tools::DlgImportLabel* dialog) {
      // Picks the first sheet in the list; Yes to the paper question lets the import set a custom
      // paper on the printer.
      FindControl<QComboBox>(dialog, tools::ImportLabelLogic::kSheetListId)->setCurrentIndex(0);
      ModalOf<QMessageBox> change_paper([&](QMessageBox* box) {
        paper_asked = box->text().toStdString() == tools::ImportLabelLogic::kChangePaperQuestion;
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
      });
      QTest::mouseClick(FindControl<QPushButton>(dialog, tools::ImportLabelLogic::kImportId),
                        Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseFromMenu(*sheet, 2, {QString::number(pages::kCmdImportLabels)}));
    ASSERT_TRUE(import_sheet.Appeared());

    // Answers No to the save question that closing a changed project raises, so closing completes
    // and RunProgram can return.
    ModalOf<QMessageBox> no_save(
        [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); });
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);

  EXPECT_TRUE(guard_asked);
  EXPECT_TRUE(setup_shown);
  // The combo shows a longer line than the queue name, so QueueNameOf takes the queue out of it
  // before comparing.
  EXPECT_EQ(render::PrinterList::QueueNameOf(chosen_line), "labels");
  EXPECT_EQ(status_line, "ready,   default, local");
  EXPECT_TRUE(previewed);
  EXPECT_NE(printed.find("First label"), std::string::npos) << printed << cups.ErrorLog();
  // The printer list's settings after the run: the name equals the whole combo line, the edges are
  // those typed, and the custom paper comes from the sheet import, its width checked to within
  // 0.005.
  const settings::PrinterSettings& kept = render::ThePrinterList().Settings();
  EXPECT_EQ(kept.printer_name, chosen_line);
  EXPECT_EQ(kept.edge_left, 0.0);
  EXPECT_EQ(kept.edge_top, 0.0);
  EXPECT_TRUE(paper_asked);
  EXPECT_EQ(kept.use_custom_paper, 1);
  EXPECT_NEAR(kept.custom_paper_width, 210.72, 0.005);
}

}  // namespace
}  // namespace vellumora::app
