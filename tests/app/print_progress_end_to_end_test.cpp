// From start-up, as a user meets it: a Multiple project of 300,000 records whose print takes
// many seconds. Its progress window comes over the main sheet and takes the press of Stop: the
// print ends with no job, no document left and no message, and the record the user was editing
// stays as typed. Then a print of a few records shows no progress window and prints, and a
// print long enough to show the window, left to run, prints every record as one job.

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "EndToEndKit.h"
#include "MenuDriver.h"
#include "ProgramRun.h"
#include "controls/ControlId.h"
#include "controls/LabelRichEdit.h"
#include "model/BaseMultiple.h"
#include "pages/MenuCommands.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "platform/ProgressWindow.h"
#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/ScopedTemporaryFolder.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using controls::FindControl;
using platform::ProgressWindow;
using testing::ChooseFile;
using testing::ChooseFromMenu;
using testing::ModalOf;
using testing::RunningSheet;
using vellumora::testing::CupsTestServer;
using vellumora::testing::RunProcess;

constexpr int kRecords = 300000;
// The range of the print left to run: long enough to show the window on any machine.
constexpr int kWholeRun = 100000;

std::string Record(int index) {
  return "Customer " + std::to_string(index + 1) + "\n" + std::to_string(index % 97 + 1) +
         " Harbour Street\nPort Ellen";
}

// What a progress window showed when it was seen.
struct SeenWindow {
  bool seen = false;
  std::string title, text;
  QWidget* parent = nullptr;
  bool application_modal = false;
};

ModalOf<ProgressWindow> WatchProgress(SeenWindow* seen, bool press_stop) {
  return ModalOf<ProgressWindow>([seen, press_stop](ProgressWindow* window) {
    seen->seen = true;
    seen->title = window->windowTitle().toStdString();
    seen->text = window->findChild<QLabel*>(QString::fromLatin1(ProgressWindow::kTextName))
                     ->text()
                     .toStdString();
    seen->parent = window->parentWidget();
    seen->application_modal = window->windowModality() == Qt::ApplicationModal;
    if (press_stop) {
      QTest::mouseClick(
          window->findChild<QPushButton*>(QString::fromLatin1(ProgressWindow::kStopName)),
          Qt::LeftButton);
    }
  });
}

std::vector<int> JobStates() {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  std::vector<int> states;
  for (int i = 0; i < count; ++i) states.push_back(jobs[i].state);
  cupsFreeJobs(count, jobs);
  return states;
}

TEST(EndToEnd, ALongPrintShowsItsProgressAndStopsWhenAsked) {
  if (!testing::HavePrintingTools()) GTEST_SKIP() << "cupsd or pdftotext is missing";
  CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  const std::string output = cups.AddFileQueue("labels");
  ASSERT_FALSE(output.empty()) << cups.LastError();

  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  ASSERT_NO_FATAL_FAILURE(testing::ChooseTheOnlyPrinter());
  const std::string project = work.File("mailing.vqm");
  {
    model::BaseMultiple records;
    for (int i = 0; i < kRecords; ++i) records.records.Append(Record(i));
    ASSERT_TRUE(records.SaveAs(project));
  }
  // The print's document is made in the temporary folder.
  vellumora::testing::ScopedTemporaryFolder temporary;

  bool finished = false;
  SheetMain* sheet_seen = nullptr;
  SeenWindow stopped, small, whole;
  bool stopped_began = false, whole_began = false;
  double stop_seconds = 0, whole_seconds = 0;
  std::vector<int> states_after_stop;
  bool temporary_empty_after_stop = false;
  std::string edited_after_stop;
  bool modified_after_stop = false;
  std::string small_printed;
  std::vector<int> states_after_small;
  // Any message box at all is a fault here; it is answered so the run goes on.
  std::vector<std::string> messages;
  QTimer message_watch;
  message_watch.setInterval(20);
  QObject::connect(&message_watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    messages.push_back(box->text().toStdString());
    box->done(QMessageBox::Ok);
  });
  message_watch.start();

  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    sheet_seen = sheet;
    sheet->SetActiveIndex(1);
    pages::SheetMainPgMultiple* page = sheet->MultiplePage();
    auto opened = ChooseFile(project);
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdOpen)}));
    ASSERT_TRUE(opened.Appeared());
    ASSERT_EQ(page->Logic().Project().records.Count(), kRecords);

    // The first record edited on the page, then the whole list printed and stopped.
    auto* text =
        FindControl<controls::LabelRichEdit>(page, pages::SheetMainPgMultiple::kIdRecordText);
    text->selectAll();
    QTest::keyClicks(text, "Edited customer");
    {
      auto stop = WatchProgress(&stopped, true);
      const auto start = std::chrono::steady_clock::now();
      stopped_began = testing::PressPrintAndBegin(*sheet);
      stop_seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    states_after_stop = JobStates();
    temporary_empty_after_stop = temporary.Empty();
    edited_after_stop = text->Text();
    modified_after_stop = page->Logic().IsModified() != 0;

    // Thirty records: no window, one job.
    page->Logic().Project().trace.first_record = 0;
    page->Logic().Project().trace.last_record = 30;
    {
      // The watch goes on looking after this print: what it saw is taken now.
      SeenWindow during_small;
      auto watch = WatchProgress(&during_small, false);
      small_printed = testing::PrintAndWait(*sheet, output, "Customer 30", false);
      small = during_small;
    }
    states_after_small = JobStates();

    // A range long enough to show the window, left to run to its end.
    page->Logic().Project().trace.last_record = kWholeRun;
    {
      auto watch = WatchProgress(&whole, false);
      const auto start = std::chrono::steady_clock::now();
      whole_began = testing::PressPrintAndBegin(*sheet);
      whole_seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The edited record is not kept.
    message_watch.stop();
    ModalOf<QMessageBox> no([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);

  // Stopped: the window was over the sheet, modal, and the print ended at once without a job,
  // a document or a message; the edit stays.
  ASSERT_TRUE(stopped_began);
  EXPECT_TRUE(stopped.seen);
  EXPECT_EQ(stopped.title, "Printing");
  EXPECT_EQ(stopped.text.rfind("Printing page ", 0), 0u) << stopped.text;
  EXPECT_NE(stopped.text.find(" of 13637"), std::string::npos) << stopped.text;
  EXPECT_EQ(stopped.parent, sheet_seen);
  EXPECT_TRUE(stopped.application_modal);
  // Stopped long before the 300,000 labels could have been drawn, at the rate the long run
  // below drew its labels.
  EXPECT_LT(stop_seconds, whole_seconds * kRecords / kWholeRun / 2)
      << "stopped after " << stop_seconds << " s; " << kWholeRun << " labels took " << whole_seconds
      << " s";
  EXPECT_TRUE(states_after_stop.empty());
  EXPECT_TRUE(temporary_empty_after_stop);
  EXPECT_EQ(edited_after_stop, "Edited customer");
  EXPECT_TRUE(modified_after_stop);
  EXPECT_TRUE(messages.empty()) << messages.front();

  // Then a short print: no window, and its job.
  EXPECT_FALSE(small.seen);
  EXPECT_NE(small_printed.find("Customer 30"), std::string::npos) << small_printed;
  EXPECT_EQ(states_after_small, std::vector<int>{CupsTestServer::kJobCompleted});

  // And a long one left to run: the window showed, and every record printed in one job.
  ASSERT_TRUE(whole_began);
  EXPECT_TRUE(whole.seen);
  std::vector<int> states = JobStates();
  ASSERT_EQ(states.size(), 2u);
  const int last_job = 2;
  EXPECT_EQ(cups.WaitForJob(last_job, 120000), CupsTestServer::kJobCompleted) << cups.ErrorLog();
  const vellumora::testing::ProcessResult info = RunProcess({"pdfinfo", output});
  const int pages = (kWholeRun + 21) / 22;
  EXPECT_NE(info.out.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos)
      << info.out;
  const std::string last_page = RunProcess({"pdftotext", "-f", std::to_string(pages), "-l",
                                            std::to_string(pages), output, "-"})
                                    .out;
  EXPECT_NE(last_page.find("Customer " + std::to_string(kWholeRun)), std::string::npos)
      << last_page;
  EXPECT_TRUE(temporary.Empty());
  EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace vellumora::app
