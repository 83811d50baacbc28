// A stored project whose print range starts off the sheet, or whose run would print no label
// (a label larger than the paper, an empty record range, a count of nothing, every label off
// the printable part of the paper), is refused at Preview, Close-up and Print on each project
// page with the message that says why: nothing is previewed, the "Start printing" question is
// not asked and no job reaches the printer. The trace buttons hand the editors the sheet of the
// project's place on the current paper. A print that runs out of memory fails with a message,
// sends nothing, leaves no document behind and keeps the project with its edits.

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "controls/ControlId.h"
#include "controls/LabelRichEdit.h"
#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/TextLimits.h"
#include "pages/PreviewRunner.h"
#include "pages/format/SheetMainPgFormat.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "pages/single/SheetMainPgSingle.h"
#include "render/printers/PrinterList.h"
#include "render/printjob/PrintJob.h"
#include "render/printjob/PrintOperation.h"
#include "render/printjob/StartPrintingConfirmation.h"
#include "support/AddressSpaceCeiling.h"
#include "support/BmpFixture.h"
#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/ScopedTemporaryFolder.h"
#include "support/TempDir.h"

namespace vellumora::pages::testing {
namespace {

class CountingPreviews : public PreviewRunner {
 public:
  bool RunPreview(const std::string&, render::LabelImageSet&, const PreviewedLayout& layout,
                  ImageEditLauncher*) override {
    ++previews;
    pages = layout.PageCount();
    return false;
  }
  void RunCloseUp(const render::LabelImageSet&, const PreviewedLayout&) override { ++close_ups; }
  int previews = 0;
  int close_ups = 0;
  int pages = -1;
};

class BeginPrompt : public render::StartPrintingPrompt {
 public:
  void Run(render::StartPrintingDialogLogic& logic) override {
    ++runs;
    logic.Begin();
    logic.Finish();
  }
  int runs = 0;
};

// The three trace editors, keeping the sheet each was handed.
class SheetKeepingEditors : public AnsweringEditors {
 public:
  bool EditTraceSF(model::TraceSF&, render::SheetGrid sheet) override { return Keep(sheet); }
  bool EditFormatTrace(model::TraceSF&, render::SheetGrid sheet) override { return Keep(sheet); }
  bool EditTraceMultiple(model::TraceM&, render::SheetGrid sheet) override { return Keep(sheet); }
  std::vector<std::pair<int32_t, int32_t>> sheets;

 private:
  bool Keep(render::SheetGrid sheet) {
    sheets.emplace_back(sheet.columns, sheet.rows);
    return false;
  }
};

int JobCount() {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count, jobs);
  return count;
}

constexpr const char* kRow500 =
    "The print range starts at row 500, but a sheet holds only 11 rows of labels.\n"
    "Please choose a start on the sheet.";
constexpr const char* kLabelTooLarge = "Nothing to print: the label is larger than the paper.";

// Each page over a real CUPS queue, on A4 without unprintable edges: the default label makes
// sheets of 2 columns and 11 rows.
class PrintRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cups_.Start()) << cups_.LastError();
    output_ = cups_.AddFileQueue("labels");
    ASSERT_FALSE(output_.empty()) << cups_.LastError();
    printers_.EnumerateInstalled();
    ASSERT_EQ(printers_.InstalledCount(), 1);
    settings::PrinterSettings& settings = printers_.Settings();
    settings.printer_name = printers_.GetDisplayLine(0);
    settings.use_custom_paper = 0;
    settings.paper_selection = 2;
    settings.edge_left = settings.edge_top = settings.edge_right = settings.edge_bottom = 0;
    paper_ = render::PaperSetup::Fill(printers_);

    services_.messages = &messages_;
    services_.files = &files_;
    services_.editors = &editors_;
    services_.options = &options_;
    services_.printers = &printers_;
    services_.confirm = &prompt_;
    services_.previews = &previews_;
    services_.random = &random_;
    services_.host = &host_;
  }
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
  }

  // Opens the stored project on the page and runs Preview, Close-up and Print: each is refused
  // with the message.
  template <typename Window, typename Project>
  void ExpectRefused(Project project, const std::string& name, const std::string& message) {
    SCOPED_TRACE(name);
    const std::string path = work_.File(name);
    ASSERT_TRUE(project.SaveAs(path));
    Window window(services_);
    MainPage& page = window.Logic();
    ASSERT_TRUE(window.Logic().OpenByPath(path, true));
    const int jobs = JobCount();
    messages_.Expect(message);
    EXPECT_EQ(page.PrintProject(paper_, 0), 0);
    messages_.Expect(message);
    EXPECT_EQ(page.ShowCloseUp(paper_), 0);
    messages_.Expect(message);
    EXPECT_EQ(page.PrintProject(paper_, 1), 0);
    EXPECT_EQ(previews_.previews + previews_.close_ups, 0);
    EXPECT_EQ(prompt_.runs, 0);
    EXPECT_EQ(JobCount(), jobs);
  }

  vellumora::testing::CupsTestServer cups_;
  std::string output_;
  vellumora::testing::TempProgramFolder program_;
  vellumora::testing::TempDir work_;
  render::PrinterList printers_{std::vector<render::InstalledPrinter>{}};
  render::PaperSetup paper_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedFileDialogService files_;
  SheetKeepingEditors editors_;
  settings::AppOptions options_;
  BeginPrompt prompt_;
  CountingPreviews previews_;
  model::CrtRandom random_;
  RecordingHost host_;
  PageServices services_;
};

// Single and Format print ranges are read alike.
TEST_F(PrintRefusal, SingleAndFormatPages) {
  struct Case {
    std::string name;
    void (*change)(model::Place&, model::TraceSF&);
    std::string message;
  };
  const std::vector<Case> cases = {
      {"off", [](model::Place&, model::TraceSF& trace) { trace.start_row = 499; }, kRow500},
      {"large", [](model::Place& place, model::TraceSF&) { place.label_width = 99999; },
       kLabelTooLarge},
      {"labels",
       [](model::Place&, model::TraceSF& trace) {
         trace.count_kind = model::TraceSF::kByLabels;
         trace.label_count = 0;
       },
       "Nothing to print: the label count of the print range is 0."},
      {"rows",
       [](model::Place&, model::TraceSF& trace) {
         trace.count_kind = model::TraceSF::kByRows;
         trace.row_count = 0;
       },
       "Nothing to print: the row count of the print range is 0."},
  };
  for (const Case& c : cases) {
    model::BaseSingle single;
    c.change(single.place, single.trace);
    ExpectRefused<SheetMainPgSingle>(single, c.name + ".vqs", c.message);
    model::BaseFormat format;
    format.rows.AddRow();
    format.rows.GetCell(0, 0)->text = "No.";
    c.change(format.place, format.trace);
    ExpectRefused<SheetMainPgFormat>(format, c.name + ".vqf", c.message);
  }
}

TEST_F(PrintRefusal, MultiplePage) {
  model::BaseMultiple records;
  for (int i = 0; i < 32; ++i) records.records.Append("Item" + std::to_string(i));

  model::BaseMultiple past_the_end = records;
  past_the_end.trace.first_record = 39;  // "From" 40
  past_the_end.trace.last_record = 50;
  ExpectRefused<SheetMainPgMultiple>(
      past_the_end, "past.vqm",
      "Nothing to print: the record range starts after the last record (32 records).");

  model::BaseMultiple off_sheet = records;
  off_sheet.trace.start_by_place = 1;
  off_sheet.trace.start_place = 22;
  ExpectRefused<SheetMainPgMultiple>(
      off_sheet, "off.vqm",
      "The print range starts at place 23, but a sheet holds only 22 places.\n"
      "Please choose a start on the sheet.");

  model::BaseMultiple too_large = records;
  too_large.place.label_height = 99999;
  ExpectRefused<SheetMainPgMultiple>(too_large, "large.vqm", kLabelTooLarge);
}

// What printed before still prints: a start on the sheet's last place gives one sheet.
TEST_F(PrintRefusal, AStartOnTheLastPlaceStillPrintsOneSheet) {
  model::BaseSingle project;
  project.trace.start_by_place = 1;
  project.trace.start_place = 21;
  const std::string path = work_.File("last.vqs");
  ASSERT_TRUE(project.SaveAs(path));
  SheetMainPgSingle window(services_);
  ASSERT_TRUE(window.Logic().OpenByPath(path, true));
  EXPECT_EQ(window.Logic().PrintProject(paper_, 0), 1);
  EXPECT_EQ(previews_.pages, 1);
  EXPECT_EQ(window.Logic().ShowCloseUp(paper_), 1);
  const int jobs = JobCount();
  EXPECT_EQ(window.Logic().PrintProject(paper_, 1), 1);
  EXPECT_EQ(prompt_.runs, 1);
  EXPECT_EQ(JobCount(), jobs + 1);
  ASSERT_EQ(cups_.WaitForJob(1), vellumora::testing::CupsTestServer::kJobCompleted)
      << cups_.ErrorLog();
  const std::string info = vellumora::testing::RunProcess({"pdfinfo", output_}).out;
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
}

// Unprintable edges or calibration ratios that leave no label on the printable part of the paper
// (as typed into the printer setup): each page refuses with the reason and sends nothing.
TEST_F(PrintRefusal, NoLabelOnThePrintableArea) {
  struct Case {
    const char* name;
    double edges[4];  // left, top, right, bottom
    double ratio;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"left edge",
       {250, 0, 0, 0},
       1,
       "Nothing to print: the unprintable edges leave no room on the paper."},
      {"top edge",
       {0, 400, 0, 0},
       1,
       "Nothing to print: the unprintable edges leave no room on the paper."},
      {"ratios",
       {0, 0, 0, 0},
       1e6,
       "Nothing to print: the calibration ratios move every label off the printable part of the "
       "paper."},
      // The default label's two columns end at 71.43 and 141.27 mm.
      {"both columns behind the left edge",
       {150, 0, 0, 0},
       1,
       "Nothing to print: every label lies in the unprintable edges of the paper."},
  };
  model::BaseMultiple records;
  for (int i = 0; i < 3; ++i) records.records.Append("Item" + std::to_string(i));
  model::BaseFormat format;
  format.rows.AddRow();
  format.rows.GetCell(0, 0)->text = "No.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings::PrinterSettings& settings = printers_.Settings();
    settings.edge_left = c.edges[0];
    settings.edge_top = c.edges[1];
    settings.edge_right = c.edges[2];
    settings.edge_bottom = c.edges[3];
    settings.rate_x = settings.rate_y = c.ratio;
    paper_ = render::PaperSetup::Fill(printers_);
    ExpectRefused<SheetMainPgSingle>(model::BaseSingle(), std::string(c.name) + ".vqs", c.message);
    ExpectRefused<SheetMainPgMultiple>(records, std::string(c.name) + ".vqm", c.message);
    ExpectRefused<SheetMainPgFormat>(format, std::string(c.name) + ".vqf", c.message);
  }
}

// A picture too large for the memory left (6000 x 6000 at 32 bits, held by the page): the PDF
// writer cannot embed it. The print fails with the message; no job is sent, no document is left
// in the temporary folder, and the page keeps its project and the text typed since it opened.
TEST_F(PrintRefusal, PrintWithoutTheMemoryKeepsTheProjectAndItsEdits) {
  const std::string picture = work_.File("scan.bmp");
  vellumora::testing::WriteSparseBmp(picture, {.width = 6000, .height = 6000, .bit_count = 32});
  model::BaseSingle project;
  project.text = "Stored text";
  project.common.images[0].used = 1;
  project.common.images[0].transparent = 0;
  ASSERT_TRUE(project.common.images[0].SetFilePath(picture));
  const std::string path = work_.File("scan.vqs");
  ASSERT_TRUE(project.SaveAs(path));
  const std::string stored = vellumora::testing::ReadFileBytes(path);

  SheetMainPgSingle window(services_);
  ASSERT_TRUE(window.Logic().OpenByPath(path, true));
  auto* editor =
      controls::FindControl<controls::LabelRichEdit>(&window, SheetMainPgSingle::kIdLabelText);
  editor->setFocus();
  QTest::keyClicks(editor, " and typed");
  const std::string typed = window.Logic().EditorText();
  ASSERT_NE(typed, project.text);
  ASSERT_EQ(window.Logic().IsModified(), 1);

  const int jobs = JobCount();
  vellumora::testing::ScopedTemporaryFolder temporary;
  messages_.Expect(std::string(render::kPrintFailedMessage) + "\n" +
                   render::kNoMemoryToPrintLabels);
  {
    vellumora::testing::ScopedAddressSpaceCeiling ceiling(int64_t{64} << 20);
    EXPECT_EQ(window.Logic().PrintProject(paper_, 1), 0);
  }
  EXPECT_EQ(prompt_.runs, 1);
  EXPECT_EQ(JobCount(), jobs);
  EXPECT_TRUE(temporary.Empty());
  EXPECT_EQ(window.Logic().GetProjectPath(), path);
  EXPECT_EQ(window.Logic().EditorText(), typed);
  EXPECT_EQ(window.Logic().IsModified(), 1);
  EXPECT_EQ(window.Logic().Project().text, project.text);
  EXPECT_FALSE(window.Logic().LabelImages().At(0).IsNull());
  EXPECT_EQ(vellumora::testing::ReadFileBytes(path), stored);
}

// Records whose lines take more memory laid out than is left (six records of a megabyte, each
// cut into 350,000 lines): Preview and Close-up fail with the message, show nothing, and the
// project stays as it was.
TEST_F(PrintRefusal, PreviewWithoutTheMemoryKeepsTheProject) {
  std::string lines;
  while (lines.size() + 3 <= model::kMaxTextBytes) lines += "ab\n";
  model::BaseMultiple project;
  for (int i = 0; i < 6; ++i) project.records.AppendBytes(lines);
  const std::string path = work_.File("lines.vqm");
  ASSERT_TRUE(project.SaveAs(path));
  SheetMainPgMultiple window(services_);
  ASSERT_TRUE(window.Logic().OpenByPath(path, true));
  messages_.Expect(ProjectPage::kNoMemoryToPreview);
  messages_.Expect(ProjectPage::kNoMemoryToPreview);
  {
    vellumora::testing::ScopedAddressSpaceCeiling ceiling(int64_t{64} << 20);
    EXPECT_EQ(window.Logic().PrintProject(paper_, 0), 0);
    EXPECT_EQ(window.Logic().ShowCloseUp(paper_), 0);
  }
  EXPECT_EQ(previews_.previews + previews_.close_ups, 0);
  EXPECT_EQ(window.Logic().Project().records.Count(), 6);
  EXPECT_EQ(window.Logic().Project().records[5], lines);
  EXPECT_EQ(window.Logic().IsModified(), 0);
}

// Each page's trace button hands its editor the sheet of the project's place on the paper the
// printer settings describe now.
TEST_F(PrintRefusal, TraceButtonsHandTheCurrentSheet) {
  model::BaseSingle single;
  ASSERT_TRUE(single.SaveAs(work_.File("s.vqs")));
  SheetMainPgSingle single_window(services_);
  ASSERT_TRUE(single_window.Logic().OpenByPath(work_.File("s.vqs"), true));
  single_window.Logic().EditTrace();
  // A taller label and a smaller paper since.
  single_window.Logic().Project().place.label_height = 50.8;
  printers_.Settings().paper_selection = 3;  // A5: 148 x 210
  single_window.Logic().EditTrace();

  model::BaseMultiple multiple;
  ASSERT_TRUE(multiple.SaveAs(work_.File("m.vqm")));
  SheetMainPgMultiple multiple_window(services_);
  ASSERT_TRUE(multiple_window.Logic().OpenByPath(work_.File("m.vqm"), true));
  multiple_window.Logic().EditTrace();

  model::BaseFormat format;
  ASSERT_TRUE(format.SaveAs(work_.File("f.vqf")));
  SheetMainPgFormat format_window(services_);
  ASSERT_TRUE(format_window.Logic().OpenByPath(work_.File("f.vqf"), true));
  format_window.Logic().EditTrace();

  // A5: trunc((148 - 4.76 + 3.17) / 69.84) = 2 columns; trunc((210 - 12.7) / 25.4) = 7 rows.
  EXPECT_EQ(editors_.sheets,
            (std::vector<std::pair<int32_t, int32_t>>{{2, 11}, {2, 3}, {2, 7}, {2, 7}}));
}

}  // namespace
}  // namespace vellumora::pages::testing
