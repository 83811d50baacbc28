// A Multiple project from start-up to print, in a program folder of its own with the real
// windows and dialogs: made from the template, its records replaced by a record data file in the
// record manager, sorted and reordered there, one record edited on the page, saved, closed,
// opened again and printed to a real CUPS queue that writes a PDF, whose texts come in the
// records' order.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "EndToEndKit.h"
#include "MenuDriver.h"
#include "ProgramRun.h"
#include "controls/ButtonStrip.h"
#include "controls/ControlId.h"
#include "controls/LabelRichEdit.h"
#include "model/BaseMultiple.h"
#include "pages/MenuCommands.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "render/printjob/StartPrintingConfirmation.h"
#include "support/CupsTestServer.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "tools/record_manager/DlgImportRecords.h"
#include "tools/record_manager/DlgMngRecord.h"

namespace vellumora::app {
namespace {

using controls::FindControl;
using pages::SheetMainPgMultiple;
using testing::ChooseFile;
using testing::ChooseFromMenu;
using testing::ModalOf;
using testing::PdfText;
using testing::RunningSheet;
using tools::DlgMngRecord;
using tools::RecordManager;

// Presses Yes in the next message box.
ModalOf<QMessageBox> AnswerYes() {
  return ModalOf<QMessageBox>(
      [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
}

QAction* MenuAction(DlgMngRecord* dialog, int command) {
  return dialog->findChild<QAction*>(controls::ControlName(command));
}

TEST(EndToEnd, ImportReorderEditSaveReopenAndPrintAMultipleProject) {
  if (!testing::HavePrintingTools()) GTEST_SKIP() << "cupsd or pdftotext is missing";
  vellumora::testing::CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  const std::string output = cups.AddFileQueue("labels", "Mail room");
  ASSERT_FALSE(output.empty()) << cups.LastError();

  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  ASSERT_NO_FATAL_FAILURE(testing::ChooseTheOnlyPrinter());
  const std::string project = work.File("members.vqm");
  const std::string data = work.File("members.vqmd");
  {
    // Records as the Windows program wrote them: CR LF line ends, Windows-1252 text.
    model::BaseMultiple records;
    records.records_only = true;
    for (const char* record :
         {"Charlie Brown\r\n3 Oak Row", "Alice Smith\r\n1 Elm St", "Bob Jones\r\nCaf\xE9 Lane"}) {
      records.records.AppendBytes(record);
    }
    ASSERT_TRUE(records.SaveAs(data));
  }

  bool finished = false;
  bool managed = false;
  std::string shown_after_manager, printed;
  std::vector<std::string> reopened;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->SetActiveIndex(1);
    SheetMainPgMultiple* page = sheet->MultiplePage();
    auto* text = FindControl<controls::LabelRichEdit>(page, SheetMainPgMultiple::kIdRecordText);

    auto made = ChooseFile(project);
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdNew)}));
    ASSERT_TRUE(made.Appeared());
    ASSERT_EQ(sheet->windowTitle().toStdString(), "Vellumora - " + project);

    ModalOf<DlgMngRecord> manager([&](DlgMngRecord* dialog) {
      // Import the record data file in place of the template's records.
      auto chosen = ChooseFile(data);
      ModalOf<tools::DlgImportRecords> how([](tools::DlgImportRecords* import) {
        QTest::mouseClick(FindControl<QPushButton>(import, tools::DlgImportRecords::kIdReplace),
                          Qt::LeftButton);
      });
      MenuAction(dialog, RecordManager::kCmdImport)->trigger();
      ASSERT_TRUE(chosen.Appeared());
      ASSERT_TRUE(how.Appeared());
      ASSERT_EQ(dialog->Manager().Model().Count(), 3);
      // Sorted by the first line, then the last record sent to the top: Charlie, Alice, Bob.
      MenuAction(dialog, RecordManager::kCmdAscendLine1)->trigger();
      dialog->List()->selectRow(2);
      auto* strip = dialog->findChild<controls::ButtonStrip*>();
      QTest::mouseClick(strip->Button(RecordManager::kCmdTop), Qt::LeftButton);
      auto yes = AnswerYes();
      QTest::mouseClick(FindControl<QPushButton>(dialog, RecordManager::kCmdApply), Qt::LeftButton);
      managed = yes.Appeared();
    });
    QTest::mouseClick(FindControl<QAbstractButton>(page, SheetMainPgMultiple::kIdManageRecords),
                      Qt::LeftButton);
    ASSERT_TRUE(manager.Appeared());
    shown_after_manager = text->Text();

    // Bob's record, the third, edited on the page, then the project saved, closed and opened
    // again.
    for (int step = 0; step < 2; ++step) {
      QTest::mouseClick(page->Strip()->Button(pages::MultipleProjectPage::kCmdNext),
                        Qt::LeftButton);
    }
    text->selectAll();
    QTest::keyClicks(text, "Bob Jones");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "Flat 2, Cafe Lane");
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdSave)}));
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdClose)}));
    ASSERT_EQ(text->Text(), "");
    auto opened = ChooseFile(project);
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdOpen)}));
    ASSERT_TRUE(opened.Appeared());
    const model::BaseMultiple& records = page->Logic().Project();
    reopened.assign(records.records.begin(), records.records.end());

    printed = testing::PrintAndWait(*sheet, output, "Smith", true);
    ASSERT_FALSE(printed.empty());
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);

  EXPECT_TRUE(managed);
  EXPECT_EQ(shown_after_manager, "Charlie Brown\n3 Oak Row");
  // The untouched records keep their bytes; the edited one is stored as typed.
  EXPECT_EQ(reopened,
            (std::vector<std::string>{"Charlie Brown\r\n3 Oak Row", "Alice Smith\r\n1 Elm St",
                                      "Bob Jones\nFlat 2, Cafe Lane"}));
  const size_t charlie = printed.find("Charlie Brown");
  const size_t bob = printed.find("Flat 2, Cafe Lane");
  const size_t alice = printed.find("Alice Smith");
  ASSERT_NE(charlie, std::string::npos) << printed << cups.ErrorLog();
  ASSERT_NE(bob, std::string::npos) << printed;
  ASSERT_NE(alice, std::string::npos) << printed;
  EXPECT_LT(charlie, alice);
  EXPECT_LT(alice, bob);
}

}  // namespace
}  // namespace vellumora::app
