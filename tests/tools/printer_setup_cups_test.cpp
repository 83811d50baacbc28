// The printer dialogs on a real CUPS server with two queues (one a PDF file queue, one
// stopped): the setup dialog's list and Apply, the test page measured on its raster, the image
// page's job, the capability viewer, the unlisted paper question, a server that went away, and
// vqprint's two setup pages.

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <regex>

#include "controls/ControlId.h"
#include "controls/TextStatic.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/printjob/ImagePage.h"
#include "render/printjob/PrintJob.h"
#include "render/printjob/PrinterJobRun.h"
#include "render/printjob/TestPage.h"
#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "tools/printer_setup/DlgDeviceCaps.h"
#include "tools/printer_setup/DlgSetupPrinter.h"
#include "tools/printer_setup/PrintImageLogic.h"
#include "util/Units.h"

namespace vellumora::tools {
namespace {

using controls::FindControl;
using render::PrinterList;
using vellumora::testing::CupsTestServer;
using vellumora::testing::RunProcess;
using Logic = PrinterSetupLogic;

constexpr int kDpi = 200;

// Lists every job of the queue, ended or not, as id and title pairs in the order cupsGetJobs2
// returns them; FinishedJob takes the last one as the newest. The job array is freed before
// returning, so only copied titles leave this function.
std::vector<std::pair<int, std::string>> JobsOf(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  std::vector<std::pair<int, std::string>> out;
  for (int i = 0; i < count; ++i) out.emplace_back(jobs[i].id, jobs[i].title);
  cupsFreeJobs(count, jobs);
  return out;
}

// A text attribute of a job as the server keeps it; empty when it has none.
std::string JobAttribute(int job, const char* name) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  // cupsDoRequest frees the request itself, so only the response has to be deleted here.
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  std::string value;
  if (ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
    // ippAttributeString writes at most 255 characters plus the terminator, and joins the values
    // of a multi-valued attribute with commas.
    char text[256];
    ippAttributeString(attribute, text, sizeof text);
    value = text;
  }
  ippDelete(response);
  return value;
}

// Centres of the dark runs along one row or column of the raster.
std::vector<double> DarkRuns(const QImage& page, bool along_row, int at) {
  std::vector<double> centres;
  const int length = along_row ? page.width() : page.height();
  int start = -1;
  // The loop runs one step past the end, where dark is forced false, so a run that reaches the
  // last pixel is still closed and recorded. For example, dark pixels 3 to 5 close at i = 6, and
  // the centre is (3 + 6 - 1) / 2 = 4.
  for (int i = 0; i <= length; ++i) {
    // A pixel counts as dark when its grey level is below 128, the middle of the 0 to 255 range.
    const bool dark = i < length && qGray(along_row ? page.pixel(i, at) : page.pixel(at, i)) < 128;
    if (dark && start < 0) start = i;
    if (!dark && start >= 0) {
      centres.push_back((start + i - 1) / 2.0);
      start = -1;
    }
  }
  return centres;
}

// Converts raster pixels at kDpi back to millimetres; for example, 1575 pixels is 1575 * 25.4 /
// 200 = 200.025 mm.
double PixelsToMm(double pixels) { return pixels * 25.4 / kDpi; }

class PrinterSetupOverCups : public ::testing::Test {
 protected:
  // Both tools read the file queue's PDF output, so the test stops early without them. "stopped"
  // is disabled so that it reports paused, and "labels" is made the default so that a dialog with
  // nothing chosen selects it. EnumerateInstalled must run after the queues exist, which is why
  // exactly two are expected.
  void SetUp() override {
    for (const char* tool : {"pdftoppm", "pdftotext"})
      ASSERT_TRUE(vellumora::testing::HaveProgram(tool)) << tool;
    ASSERT_TRUE(cups_.Start()) << cups_.LastError();
    output_ = cups_.AddFileQueue("labels", "Front desk");
    ASSERT_FALSE(output_.empty()) << cups_.LastError();
    ASSERT_FALSE(cups_.AddFileQueue("stopped").empty()) << cups_.LastError();
    ASSERT_TRUE(cups_.DisableQueue("stopped")) << cups_.LastError();
    ASSERT_TRUE(cups_.SetDefaultQueue("labels")) << cups_.LastError();
    printers_.EnumerateInstalled();
    ASSERT_EQ(printers_.InstalledCount(), 2);
  }
  // Each expectation given to the scripted message service must have been met by the end of the
  // test; why receives the first mismatch.
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
  }

  // Stores the queue's display line, the same string the dialog's list shows, as the chosen
  // printer. A name that is not installed leaves the setting as it was.
  void Choose(const std::string& queue) {
    for (int i = 0; i < printers_.InstalledCount(); ++i)
      if (printers_.Installed()[static_cast<size_t>(i)].name == queue)
        printers_.Settings().printer_name = printers_.GetDisplayLine(i);
  }
  // The last job of the queue, once it has ended.
  std::pair<int, std::string> FinishedJob(const std::string& queue) {
    auto jobs = JobsOf(queue);
    // An empty queue gives id 0, which the tests check before using the job.
    if (jobs.empty()) return {0, ""};
    // Waiting for completion ensures the file queue has finished writing output_ before Raster or
    // pdftotext read it.
    EXPECT_EQ(cups_.WaitForJob(jobs.back().first), CupsTestServer::kJobCompleted)
        << cups_.ErrorLog();
    return jobs.back();
  }
  QImage Raster() {
    const std::string prefix = dir_.File("page");
    // -singlefile renders only the first page and writes it as prefix.png with no page-number
    // suffix. A failed render leaves a null QImage, which callers check.
    auto result = RunProcess(
        {"pdftoppm", "-r", std::to_string(kDpi), "-png", "-singlefile", output_, prefix});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    return QImage(QString::fromStdString(prefix + ".png"));
  }

  CupsTestServer cups_;
  std::string output_;
  PrinterList printers_{std::vector<render::InstalledPrinter>{}};
  platform::ScriptedMessageBoxService messages_;
  vellumora::testing::TempDir dir_;
};

TEST_F(PrinterSetupOverCups, DialogListsBothQueuesWithTheirStatusAndApplyChoosesOne) {
  DlgSetupPrinter dialog(printers_, {&messages_, nullptr, nullptr});
  auto* combo = FindControl<QComboBox>(&dialog, Logic::kPrinterId);
  auto* status = FindControl<controls::TextStatic>(&dialog, Logic::kStatusId);
  ASSERT_EQ(combo->count(), 2);
  // Nothing chosen yet: the default queue is.
  EXPECT_TRUE(combo->currentText().startsWith("labels   on   file://"))
      << combo->currentText().toStdString();
  EXPECT_TRUE(combo->currentText().endsWith(",Front desk   with type   Generic PDF Printer"))
      << combo->currentText().toStdString();
  EXPECT_EQ(status->Text(), "ready,   default, local");
  const int stopped = combo->findText("stopped", Qt::MatchStartsWith);
  combo->setCurrentIndex(stopped);
  EXPECT_EQ(status->Text(), "paused,   local");

  const std::pair<int, const char*> typed[] = {{Logic::kEdgeLeftId, "4.5"},
                                               {Logic::kEdgeTopId, "3"},
                                               {Logic::kEdgeRightId, "0"},
                                               {Logic::kEdgeBottomId, "0"},
                                               {Logic::kMeasuredWidthId, "0"}};
  for (auto [id, text] : typed) FindControl<QLineEdit>(&dialog, id)->setText(text);
  // A measured width of 0 is refused, and nothing is taken.
  messages_.Expect(Logic::kMeasuredWidthMessage);
  QTest::mouseClick(FindControl<QPushButton>(&dialog, Logic::kApplyId), Qt::LeftButton);
  // The name is still empty, so the refused Apply stored nothing, not even the selected queue.
  EXPECT_TRUE(printers_.Settings().printer_name.empty());
  FindControl<QLineEdit>(&dialog, Logic::kMeasuredWidthId)->setText("180");
  QTest::mouseClick(FindControl<QPushButton>(&dialog, Logic::kApplyId), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(printers_.FindSelectedPrinter(), stopped);
  EXPECT_EQ(printers_.Settings().edge_left, 4.5);
  // The ratio is the nominal 7-inch length over the measured length: 177.8 / 180, about 0.988.
  EXPECT_DOUBLE_EQ(printers_.Settings().rate_x, 177.8 / 180);
}

TEST_F(PrinterSetupOverCups, TestPageLinesStandSevenAndTenInchesApart) {
  Choose("labels");
  settings::PrinterSettings& s = printers_.Settings();
  s.edge_left = s.edge_top = 10;
  s.edge_right = s.edge_bottom = 0;
  DlgSetupPrinter dialog(printers_, {&messages_, nullptr, nullptr});
  QTest::mouseClick(FindControl<QPushButton>(&dialog, Logic::kPrintLinesId), Qt::LeftButton);
  const auto job = FinishedJob("labels");
  ASSERT_NE(job.first, 0);
  EXPECT_EQ(job.second, render::kPrintJobName);
  // Sent at the paper's own size and never scaled by the filters.
  EXPECT_EQ(JobAttribute(job.first, "print-scaling"), "none");
  EXPECT_EQ(JobAttribute(job.first, "media"), "iso_a4_210x297mm");

  const QImage page = Raster();
  ASSERT_FALSE(page.isNull());
  // 10 mm expressed in pixels: 10 / 25.4 * 200, about 78.7.
  const double offset = 10.0 / 25.4 * kDpi;
  // Below the 10-inch line only the left line and the 7-inch line cross a row.
  const std::vector<double> columns = DarkRuns(page, true, static_cast<int>(offset + 10.5 * kDpi));
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_NEAR(PixelsToMm(columns[0]), 10.0, 0.5);
  EXPECT_NEAR(PixelsToMm(columns[1] - columns[0]), 177.8, 0.5);
  // Right of the texts only the top line and the 10-inch line cross a column.
  const std::vector<double> rows = DarkRuns(page, false, static_cast<int>(offset + 7.5 * kDpi));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(PixelsToMm(rows[0]), 10.0, 0.5);
  EXPECT_NEAR(PixelsToMm(rows[1] - rows[0]), 254.0, 0.5);

  // The captions where the page puts them: "Left-margin" 1.1 inch right of the left line,
  // centred on the arrow 2 inches down; the width caption centred between the lines.
  const std::string bbox = RunProcess({"pdftotext", "-bbox", output_, "-"}).out;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      bbox, m,
      std::regex(
          R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">Left-margin)re")));
  // The expected left edge is 10 + 27.94 = 37.94 mm.
  EXPECT_NEAR(std::stod(m[1]) / 72 * 25.4, 10 + 1.1 * 25.4, 0.5);
  // The midpoint of the word's top and bottom is expected at 10 + 50.8 = 60.8 mm.
  EXPECT_NEAR((std::stod(m[2]) + std::stod(m[3])) / 2 / 72 * 25.4, 10 + 2 * 25.4, 0.5);
  ASSERT_TRUE(std::regex_search(
      bbox, m,
      std::regex(
          R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="[\d.]+">Check</word>\s*<word[^>]*>width)re")));
  // A caption centred between the lines must start left of their midpoint, 10 + 88.9 mm, and here
  // also more than 20 mm in from the left line.
  EXPECT_GT(std::stod(m[1]) / 72 * 25.4, 10 + 20);
  EXPECT_LT(std::stod(m[1]) / 72 * 25.4, 10 + 177.8 / 2);
}

TEST_F(PrinterSetupOverCups, ImagePageJobAndCapabilities) {
  vellumora::testing::TempProgramFolder program;
  Choose("labels");
  PrintImageLogic logic;
  // The empty callback would open the setup dialog, which is not needed because a printer is
  // already chosen.
  ASSERT_TRUE(logic.Print(printers_, messages_, [] {}));
  const auto job = FinishedJob("labels");
  EXPECT_EQ(job.second, "Vellumora - Setup for image");
  const QImage page = Raster();
  // The opaque copy's red square: 0.8 inch + 24 pixels (hundredths) right, 0.6 inch + 32 down.
  const QRgb red =
      page.pixel(static_cast<int>((0.80 + 0.24) * kDpi), static_cast<int>((0.60 + 0.32) * kDpi)) &
      0xFFFFFF;
  EXPECT_EQ(red, 0xFF0000u);

  DlgDeviceCaps caps(printers_, {&messages_, nullptr, nullptr});
  auto* list = FindControl<QTreeWidget>(&caps, DlgDeviceCaps::kListId);
  ASSERT_GT(list->topLevelItemCount(), 100);
  EXPECT_EQ(list->topLevelItem(5)->text(0), "LOGPIXELSX");
  EXPECT_GE(list->topLevelItem(5)->text(2).toInt(), 300);
  EXPECT_EQ(list->topLevelItem(21)->text(0), "PHYSICALWIDTH");  // A4 at the queue's resolution
  // PHYSICALWIDTH divided by LOGPIXELSX is the paper width in inches, and for A4 that is 210 /
  // 25.4, about 8.27.
  EXPECT_NEAR(list->topLevelItem(21)->text(2).toInt() / list->topLevelItem(5)->text(2).toDouble(),
              210 / 25.4, 0.01);

  // With no printer chosen, the viewer lists nothing at all rather than a single monitor column.
  printers_.Settings().printer_name.clear();
  DlgDeviceCaps none(printers_, {&messages_, nullptr, nullptr});
  EXPECT_EQ(FindControl<QTreeWidget>(&none, DlgDeviceCaps::kListId)->topLevelItemCount(), 0);
}

TEST_F(PrinterSetupOverCups, UnlistedPaperIsAskedAndAServerGoneIsTold) {
  Choose("labels");
  printers_.Settings().use_custom_paper = 1;
  printers_.Settings().custom_paper_width = 100;
  printers_.Settings().custom_paper_height = 70;
  std::string question = render::kPaperNotListedMessage;
  // Each replace fills the first remaining %s, so the order queue name, width, height must match
  // the message text.
  for (const char* value : {"labels", "100.00", "70.00"})
    question.replace(question.find("%s"), 2, value);
  // Cancel must submit no job, and Ok prints at the unlisted size anyway.
  messages_.Expect(question, util::MessageResult::Cancel);
  EXPECT_FALSE(render::PrintTestPage(printers_, messages_));
  EXPECT_TRUE(JobsOf("labels").empty());
  messages_.Expect(question, util::MessageResult::Ok);
  EXPECT_TRUE(render::PrintTestPage(printers_, messages_));
  EXPECT_NE(FinishedJob("labels").first, 0);

  // The chosen queue was listed, then the server went away: its reason, not "choose a printer".
  cups_.Stop();
  platform::ScriptedMessageBoxService gone;
  EXPECT_FALSE(render::PrintTestPage(printers_, gone));
  ASSERT_EQ(gone.History().size(), 1u);
  // Calling rfind at position 0 and comparing to 0 is a starts-with check; any further detail
  // after the reason may vary.
  EXPECT_EQ(gone.History()[0].text.rfind(
                std::string(render::kTestPageFailedMessage) + "\nCannot reach the print server", 0),
            0u)
      << gone.History()[0].text;
}

TEST_F(PrinterSetupOverCups, VqprintPrintsBothSetupPagesWithoutAProject) {
  const std::string vqprint = vellumora::testing::ToolsDir() + "/vqprint";
  const std::string pdf = dir_.File("test-page.pdf");
  // The PDF path named last receives the test page, which is then read back as text.
  auto result = RunProcess({vqprint, "--test-page", "--edges", "5,5,0,0", pdf});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::string text = RunProcess({"pdftotext", pdf, "-"}).out;
  // The captions give the 7-inch and 10-inch lines in millimetres.
  for (const char* caption : {"Check width (about 177.80 mm)", "Check height (about 254.00 mm)",
                              "Left-margin (mm)", "Top-margin (mm)"})
    EXPECT_NE(text.find(caption), std::string::npos) << caption << "\n" << text;

  result = RunProcess({vqprint, "--image-page", "--queue", "labels"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(FinishedJob("labels").second, render::kImagePageJobName);
  EXPECT_NE(RunProcess({"pdftotext", output_, "-"}).out.find("Transparent"), std::string::npos);

  // Asking for both pages in one run is rejected with exit code 1.
  result = RunProcess({vqprint, "--test-page", "--image-page", pdf});
  EXPECT_EQ(result.exit_code, 1);
}

}  // namespace
}  // namespace vellumora::tools
