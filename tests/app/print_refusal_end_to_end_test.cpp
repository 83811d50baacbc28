// From start-up, as a user meets it: a Multiple project whose record range starts after its
// last record, and then a start far below the sheet's last row. Preview and Print each answer
// with a message that says why, and neither the preview sheet nor "Start printing" opens; the
// trace editor refuses the start and stays open. Nothing reaches the printer's queue.

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "EndToEndKit.h"
#include "MenuDriver.h"
#include "ProgramRun.h"
#include "controls/BaseDialog.h"
#include "controls/ControlId.h"
#include "editors/trace/DlgTraceMultiple.h"
#include "editors/trace/TraceStartBox.h"
#include "model/BaseMultiple.h"
#include "pages/MenuCommands.h"
#include "pages/PropertyRows.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "support/CupsTestServer.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using controls::FindControl;
using testing::ChooseFile;
using testing::ChooseFromMenu;
using testing::ModalOf;
using testing::RunningSheet;

// The next modal window, closed: OK in a message box, any other window closed as cancelled.
// Keeps its title, and a message box's text.
struct Shown {
  std::string title;
  std::string text;
};
ModalOf<QDialog> CloseNext(Shown* shown) {
  return ModalOf<QDialog>([shown](QDialog* window) {
    shown->title = window->windowTitle().toStdString();
    auto* box = qobject_cast<QMessageBox*>(window);
    if (box != nullptr) shown->text = box->text().toStdString();
    if (box != nullptr && box->button(QMessageBox::Ok) != nullptr)
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    else
      window->done(QDialog::Rejected);
  });
}

int JobCount() {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count, jobs);
  return count;
}

TEST(EndToEnd, RunsThatPrintNothingOrStartOffTheSheetSayWhy) {
  if (!testing::HavePrintingTools()) GTEST_SKIP() << "cupsd or pdftotext is missing";
  vellumora::testing::CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  ASSERT_FALSE(cups.AddFileQueue("labels").empty()) << cups.LastError();

  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  ASSERT_NO_FATAL_FAILURE(testing::ChooseTheOnlyPrinter());
  const std::string project = work.File("past the end.vqm");
  {
    model::BaseMultiple records;
    for (int i = 0; i < 32; ++i) records.records.Append("Item " + std::to_string(i + 1));
    records.trace.first_record = 39;  // "From" 40
    records.trace.last_record = 50;
    ASSERT_TRUE(records.SaveAs(project));
  }

  bool finished = false;
  Shown preview, print, refusal, start_refused;
  bool trace_stayed_open = false;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->SetActiveIndex(1);
    pages::SheetMainPgMultiple* page = sheet->MultiplePage();
    auto opened = ChooseFile(project);
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdOpen)}));
    ASSERT_TRUE(opened.Appeared());

    {
      auto closer = CloseNext(&preview);
      QTest::mouseClick(FindControl<QPushButton>(sheet, SheetMain::kIdPreview), Qt::LeftButton);
    }
    {
      auto closer = CloseNext(&print);
      QTest::mouseClick(FindControl<QPushButton>(sheet, SheetMain::kIdPrint), Qt::LeftButton);
    }

    // The trace editor: place 23 of a sheet of 22 places is refused; the editor stays open.
    ModalOf<editors::DlgTraceMultiple> trace([&](editors::DlgTraceMultiple* dialog) {
      FindControl<QAbstractButton>(dialog, editors::TraceStartBox::kByPlaceId)->click();
      FindControl<QLineEdit>(dialog, editors::TraceStartBox::kPlaceId)->setText("23");
      auto closer = CloseNext(&refusal);
      QTest::mouseClick(FindControl(dialog, controls::kOkButtonId), Qt::LeftButton);
      trace_stayed_open = dialog->isVisible();
      dialog->done(QDialog::Rejected);
    });
    QTest::mouseClick(FindControl(page, pages::PropertyRows::kIdTraceButton), Qt::LeftButton);
    ASSERT_TRUE(trace.Appeared());

    // A start stored off the sheet, with records to print: refused at Print as well.
    page->Logic().Project().trace.first_record = 0;
    page->Logic().Project().trace.start_row = 499;
    {
      auto closer = CloseNext(&start_refused);
      QTest::mouseClick(FindControl<QPushButton>(sheet, SheetMain::kIdPrint), Qt::LeftButton);
    }
    page->Logic().SetModifiedFlag(false);
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);

  const std::string nothing =
      "Nothing to print: the record range starts after the last record (32 records).";
  EXPECT_EQ(preview.title, "Message");
  EXPECT_EQ(preview.text, nothing);
  EXPECT_EQ(print.title, "Message");
  EXPECT_EQ(print.text, nothing);
  EXPECT_EQ(refusal.text,
            "The print range starts at place 23, but a sheet holds only 22 places.\n"
            "Please choose a start on the sheet.");
  EXPECT_TRUE(trace_stayed_open);
  EXPECT_EQ(start_refused.text,
            "The print range starts at row 500, but a sheet holds only 11 rows of labels.\n"
            "Please choose a start on the sheet.");
  EXPECT_EQ(JobCount(), 0);
}

}  // namespace
}  // namespace vellumora::app
