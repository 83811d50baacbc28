// A project page's print end to end on a real CUPS server with a file queue: one job of all
// the pages in order, the texts where the layout put them, and every way it can fail told to
// the user instead of passing for a success.

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/layout/MultiplePrintLayout.h"
#include "render/printjob/CupsJobSubmission.h"
#include "render/printjob/PrintJob.h"
#include "render/printjob/PrintOperation.h"
#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/TempDir.h"
#include "util/Units.h"

namespace vellumora::render {
namespace {

using vellumora::testing::CupsTestServer;
using vellumora::testing::ProcessResult;
using vellumora::testing::RunProcess;

// Answers the "Start printing" dialog without showing it.
class AnsweringPrompt : public StartPrintingPrompt {
 public:
  // Run calls Begin only when the prompt was built with true, and calls Finish on every run either
  // way; runs counts how often the prompt was shown, so a test can check it came up once or not at
  // all.
  explicit AnsweringPrompt(bool begin) : begin_(begin) {}
  void Run(StartPrintingDialogLogic& logic) override {
    ++runs;
    if (begin_) logic.Begin();
    logic.Finish();
  }
  int runs = 0;

 private:
  bool begin_;
};

struct QueueJob {
  int id = 0;
  std::string title;
};

// Asks the default CUPS server for every job of the queue from all users, finished ones included,
// and copies id and title before freeing the library's array. A count below one leaves the result
// empty, which the tests read as no job sent.
std::vector<QueueJob> JobsOf(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  std::vector<QueueJob> out;
  for (int i = 0; i < count; ++i) out.push_back({jobs[i].id, jobs[i].title});
  cupsFreeJobs(count, jobs);
  return out;
}

// Words of a PDF with their boxes, in points from the page's top-left corner.
struct Word {
  std::string text;
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  int page = 0;
};

// pdftotext -bbox writes one word element per line. Every line holding "<page" raises the page
// number, so the first page's words get page 1. The regex takes the attributes only in the order
// xMin, yMin, xMax, yMax.
std::vector<Word> WordsOf(const std::string& pdf) {
  ProcessResult result = RunProcess({"pdftotext", "-bbox", pdf, "-"});
  std::vector<Word> words;
  int page = 0;
  const std::regex word_re(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  size_t at = 0;
  while (at < result.out.size()) {
    size_t line_end = result.out.find('\n', at);
    // The last line may have no newline; it then ends at the output's size.
    if (line_end == std::string::npos) line_end = result.out.size();
    const std::string line = result.out.substr(at, line_end - at);
    at = line_end + 1;
    if (line.find("<page") != std::string::npos) ++page;
    std::smatch m;
    if (std::regex_search(line, m, word_re)) {
      words.push_back(
          {m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), page});
    }
  }
  return words;
}

class PrintOverCups : public ::testing::Test {
 protected:
  // Both poppler tools must exist, the private server must start, and the one file queue must be
  // the only installed printer; otherwise each test stops here.
  void SetUp() override {
    for (const char* tool : {"pdfinfo", "pdftotext"})
      ASSERT_TRUE(vellumora::testing::HaveProgram(tool)) << tool;
    ASSERT_TRUE(cups_.Start()) << cups_.LastError();
    // The returned path is the file the queue writes its output to. It stays empty when the queue
    // could not be added.
    output_ = cups_.AddFileQueue("labels", "Room 3");
    ASSERT_FALSE(output_.empty()) << cups_.LastError();
    printers_.EnumerateInstalled();
    ASSERT_EQ(printers_.InstalledCount(), 1);
    settings::PrinterSettings& settings = printers_.Settings();
    settings.printer_name = printers_.GetDisplayLine(0);
    settings.edge_left = 5.08;
    settings.edge_top = 7.62;
    settings.edge_right = settings.edge_bottom = 0;
    // This comes after the edges are set, so the paper is built with them.
    paper_ = PaperSetup::Fill(printers_);
    // Records Rec100 to Rec149 are the words the first test finds in the output PDF.
    for (int i = 0; i < 50; ++i) project_.records.Append("Rec" + std::to_string(100 + i));
  }
  void TearDown() override {
    std::string why;
    // Done compares the scripted messages with those shown and puts any difference into why.
    EXPECT_TRUE(messages_.Done(&why)) << why;
  }

  PrintOperation Operation() {
    // A fresh operation on each call, sharing the fixture's services, so messages and prompt runs
    // add up across calls.
    return PrintOperation(PrintServices{messages_, prompt_, options_, printers_});
  }
  void ExpectFailure(const std::string& reason) {
    // A failure box is the fixed header line, a newline, then the reason.
    messages_.Expect(std::string(kPrintFailedMessage) + "\n" + reason);
  }

  CupsTestServer cups_;
  std::string output_;
  PrinterList printers_{std::vector<InstalledPrinter>{}};
  PaperSetup paper_;
  platform::ScriptedMessageBoxService messages_;
  AnsweringPrompt prompt_{true};
  settings::AppOptions options_;
  model::BaseMultiple project_;
  LabelImageSet images_;
};

TEST_F(PrintOverCups, ThreeSheetsAreOneJobOfThreePagesWithTheTextsInPlace) {
  ASSERT_TRUE(Operation().PrintMultiple(paper_, project_, images_));
  EXPECT_EQ(prompt_.runs, 1);
  std::vector<QueueJob> jobs = JobsOf("labels");
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, kPrintJobName);
  // The output file is read only after the job completes; until then it may be partial or absent.
  ASSERT_EQ(cups_.WaitForJob(jobs[0].id), CupsTestServer::kJobCompleted) << cups_.ErrorLog();

  ProcessResult info = RunProcess({"pdfinfo", output_});
  ASSERT_EQ(info.exit_code, 0) << info.err;
  EXPECT_NE(info.out.find("Pages:           3\n"), std::string::npos) << info.out;
  // 595 x 841 or 842 points is A4: 210 x 297 mm at 72 points an inch.
  EXPECT_TRUE(std::regex_search(info.out, std::regex(R"(Page size:\s+595(\.\d+)? x 84[12])")))
      << info.out;

  // The same layout, built again, says where every record's line must be.
  FixedDeviceMeasurer measurer;
  MultiplePrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer, paper_, project_, messages_));
  std::vector<Word> words = WordsOf(output_);
  // Each record is a single word, so a 50-record project gives exactly 50 words.
  ASSERT_EQ(words.size(), 50u);
  int record = 0;
  // Words are paired with records in layout order (page, then row, then item), so the i-th word
  // must be Rec followed by 100 + i.
  for (int page = 0; page < layout.PageCount(); ++page) {
    for (const auto& row : layout.PageWithTexts(page).rows) {
      for (const MultipleLabelItem& item : row.items) {
        const Word& word = words[static_cast<size_t>(record)];
        SCOPED_TRACE(word.text);
        EXPECT_EQ(word.text, "Rec" + std::to_string(100 + record));
        EXPECT_EQ(word.page, page + 1);
        // Hundredths of an inch from the paper's corner; a point is 1/72 inch.
        const int32_t x = util::MmToHundredthsInch(item.rect.left) + item.text.Lines()[0].left;
        const int32_t y = util::MmToHundredthsInch(item.rect.top) + item.text.Top();
        // Points are turned into hundredths of an inch by times 100 / 72: 36 pt gives 50. One
        // hundredth of slack is allowed.
        EXPECT_NEAR(word.x_min * 100 / 72, x, 1.0);
        EXPECT_NEAR(word.y_min * 100 / 72, y, 1.0);
        ++record;
      }
    }
  }
}

TEST_F(PrintOverCups, StoppedOrRefusingQueuesAreToldNotSwallowed) {
  ASSERT_TRUE(cups_.DisableQueue("labels")) << cups_.LastError();
  ExpectFailure("The printer is stopped (paused).");
  EXPECT_FALSE(Operation().PrintMultiple(paper_, project_, images_));
  EXPECT_TRUE(JobsOf("labels").empty());

  // The queue is enabled again before it is set to reject, so the second case checks rejection
  // alone.
  ASSERT_TRUE(cups_.EnableQueue("labels")) << cups_.LastError();
  ASSERT_TRUE(cups_.RejectQueue("labels")) << cups_.LastError();
  ExpectFailure("The printer does not accept jobs.");
  EXPECT_FALSE(Operation().PrintMultiple(paper_, project_, images_));
  EXPECT_TRUE(JobsOf("labels").empty());
}

TEST_F(PrintOverCups, NoPrinterNoConfirmationOrNothingToPrint) {
  // The chosen printer is gone.
  printers_.Settings().printer_name = "elsewhere   on   ipp://host/printers/elsewhere";
  messages_.Expect(kChoosePrinterMessage);
  EXPECT_FALSE(Operation().PrintMultiple(paper_, project_, images_));
  // The real printer is restored so the later refusals get past the printer check.
  printers_.Settings().printer_name = printers_.GetDisplayLine(0);

  // The user pressed Cancel: nothing printed, nothing said.
  AnsweringPrompt cancel(false);
  PrintOperation declined(PrintServices{messages_, cancel, options_, printers_});
  EXPECT_FALSE(declined.PrintMultiple(paper_, project_, images_));
  EXPECT_EQ(cancel.runs, 1);

  // A run that prints no label, or whose start leaves whole sheets blank, says why before the
  // question and sends nothing.
  const int asked = prompt_.runs;
  model::BaseMultiple empty;
  messages_.Expect("Nothing to print: the project has no records.");
  EXPECT_FALSE(Operation().PrintMultiple(paper_, empty, images_));
  model::BaseMultiple off_sheet = project_;
  // start_row is 0-based: 499 is reported as row 500, against the 11 rows a sheet holds.
  off_sheet.trace.start_row = 499;
  messages_.Expect(
      "The print range starts at row 500, but a sheet holds only 11 rows of labels.\n"
      "Please choose a start on the sheet.");
  EXPECT_FALSE(Operation().PrintMultiple(paper_, off_sheet, images_));
  EXPECT_EQ(prompt_.runs, asked);

  // A geometry that cannot be laid out stops before anything else.
  model::BaseMultiple broken = project_;
  // A zero label width cannot be laid out.
  broken.place.label_width = 0;
  messages_.Expect("Label size must be positive value,\nplease set it properly.");
  EXPECT_FALSE(Operation().PrintMultiple(paper_, broken, images_));

  // A Format grid in error.
  model::BaseFormat format;
  format.rows.AddRow();
  format.rows.GetCell(0, 0)->kind = 1;
  format.rows.GetCell(0, 0)->text = "0~5=3";
  model::CrtRandom random;
  messages_.Expect(kFormatErrorMessage);
  EXPECT_FALSE(Operation().PrintFormat(paper_, format, random, images_));

  // Every refusal in this test left the queue without a job.
  EXPECT_TRUE(JobsOf("labels").empty());
}

// This test runs its own server, because it stops that server at the end.
TEST(CupsJobSubmission, RefusesWhatItCannotSend) {
  CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  ASSERT_FALSE(cups.AddFileQueue("labels").empty()) << cups.LastError();
  vellumora::testing::TempDir dir;
  std::string error;
  // No document: nothing reaches the server.
  EXPECT_EQ(SubmitPdfToQueue({"labels", dir.File("none.pdf"), "Vellumora", ""}, &error), 0);
  EXPECT_NE(error.find("Cannot read the print document"), std::string::npos) << error;
  // No such queue.
  const std::string pdf = dir.File("doc.pdf");
  // A bare PDF header and end marker, so the file is readable.
  vellumora::testing::WriteFileBytes(pdf, "%PDF-1.4\n%%EOF\n");
  EXPECT_EQ(SubmitPdfToQueue({"absent", pdf, "Vellumora", ""}, &error), 0);
  EXPECT_NE(error.find("not installed"), std::string::npos) << error;
  EXPECT_TRUE(JobsOf("labels").empty());
  // The server gone.
  cups.Stop();
  // With the server stopped, submission gives no job, and the error must say something.
  EXPECT_EQ(SubmitPdfToQueue({"labels", pdf, "Vellumora", ""}, &error), 0);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vellumora::render
