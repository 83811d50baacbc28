// The print job on a recording document: one document, its pages in layout order, the printer
// path's drawing state, and what a failing step leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/CrtRandom.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/dc/RecordingDocument.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/printjob/DocumentSizeWatch.h"
#include "render/printjob/PrintJob.h"

namespace vellumora::render {
namespace {

PaperSetup A4() {
  settings::PrinterSettings settings;
  settings.edge_left = settings.edge_top = settings.edge_right = settings.edge_bottom = 0;
  return PaperSetup::Fill(settings);
}

// 22 labels a sheet (2 x 11 with the default place): 50 records make three sheets.
model::BaseMultiple ThreeSheets() {
  model::BaseMultiple project;
  for (int i = 0; i < 50; ++i) project.records.Append("R" + std::to_string(i));
  return project;
}

class PrintJobTest : public ::testing::Test {
 protected:
  PaperSetup paper_ = A4();
  FixedDeviceMeasurer measurer_;
  platform::ScriptedMessageBoxService messages_;
  LabelImageSet images_;
  RecordingDocument document_;
};

TEST_F(PrintJobTest, OneDocumentWithEveryPageInOrder) {
  model::BaseMultiple project = ThreeSheets();
  MultiplePrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer_, paper_, project, messages_));
  ASSERT_EQ(layout.PageCount(), 3);
  std::string error;
  ASSERT_TRUE(PrintMultipleJob(document_, images_, layout, &error)) << error;

  std::vector<std::string> steps;
  std::vector<std::string> first_text_of_page;
  bool want_text = false;
  // A record's short plain line that fits its label goes whole to TextOut; others are shaped.
  for (const DcCall& call : document_.Recorder().Calls()) {
    if (call.name == "ShapedLine" || call.name == "TextOut") {
      if (want_text) first_text_of_page.push_back(call.text);
      want_text = false;
      EXPECT_EQ(call.map_mode, kMmLoEnglish);
      EXPECT_EQ(call.bk_mode, kTransparent);
      EXPECT_EQ(call.font.face, "Arial");
      EXPECT_LT(call.args[1], 0) << "printer labels lie below the origin";
      continue;
    }
    steps.push_back(call.name);
    if (call.name == "StartPage") want_text = true;
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "StartPage",
                                             "EndPage", "StartPage", "EndPage", "EndDoc"}));
  EXPECT_EQ(first_text_of_page, (std::vector<std::string>{"R0", "R22", "R44"}));
  EXPECT_EQ(document_.Recorder().Calls()[0].text, kPrintJobName);
  EXPECT_EQ(document_.Recorder().CallsNamed("TextOut").size() +
                document_.Recorder().CallsNamed("ShapedLine").size(),
            50u);
  // The label state is taken off the device context afterwards.
  EXPECT_EQ(document_.dc().GetMapMode(), kMmText);
  EXPECT_EQ(document_.dc().GetBkMode(), kOpaque);
}

TEST_F(PrintJobTest, NoPagesStartNoDocument) {
  model::BaseMultiple project;  // no records
  MultiplePrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer_, paper_, project, messages_));
  std::string error;
  EXPECT_TRUE(PrintMultipleJob(document_, images_, layout, &error));
  EXPECT_TRUE(document_.Recorder().Calls().empty());
}

TEST_F(PrintJobTest, AFailingStepAbortsTheDocumentAndSaysWhy) {
  model::BaseSingle project;
  project.trace.page_count = 2;
  SinglePrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer_, paper_, project, "Text", project.align, messages_));
  ASSERT_EQ(layout.PageCount(), 2);
  for (const char* step : {"StartDoc", "StartPage", "EndPage", "EndDoc"}) {
    SCOPED_TRACE(step);
    RecordingDocument document;
    document.FailStep(step);
    std::string error;
    EXPECT_FALSE(PrintSingleJob(document, images_, layout, &error));
    EXPECT_EQ(error, std::string(step) + " failed");
    ASSERT_FALSE(document.Recorder().Calls().empty());
    EXPECT_EQ(document.Recorder().Calls().back().name, "AbortDoc");
    EXPECT_EQ(document.dc().GetMapMode(), kMmText);
  }
}

TEST_F(PrintJobTest, FormatJobDrawsItsGeneratedTexts) {
  model::BaseFormat project;
  project.rows.AddRow();
  project.rows.GetCell(0, 0)->kind = 4;  // a changing number
  project.rows.GetCell(0, 0)->text = "7~1=3";
  project.trace.count_kind = 2;
  project.trace.label_count = 3;
  model::CrtRandom random;
  FormatPrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer_, paper_, project, project.align, random, messages_));
  std::string error;
  ASSERT_TRUE(PrintFormatJob(document_, images_, layout, &error)) << error;
  std::vector<std::string> texts;
  for (const DcCall& call : document_.Recorder().Calls())
    if (call.name == "ShapedLine" || call.name == "TextOut") texts.push_back(call.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"007", "008", "009"}));
}

// The print range through what prints: a sheet of 3 x 10 labels, printing from place 35 (the
// last place of the second sheet's second row). Whole sheets end at place 60, two rows at 39,
// ten labels at 45; every label of the range prints, in place order from column 2.
TEST_F(PrintJobTest, PrintRangeFromPlace35OfThreeByTen) {
  struct Case {
    int32_t kind;
    int texts;
  };
  const Case cases[] = {{model::TraceSF::kByPages, 60 - 35},
                        {model::TraceSF::kByRows, 39 - 35},
                        {model::TraceSF::kByLabels, 45 - 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    model::BaseSingle project;
    project.text = "L";
    project.place.label_width = 70.0;
    project.place.label_height = 29.0;
    project.place.margin_x = project.place.margin_y = 0.0;
    project.place.gap_x = project.place.gap_y = 0.0;
    project.trace.start_by_place = 1;
    project.trace.start_place = 35;
    project.trace.count_kind = c.kind;
    project.trace.page_count = 1;
    project.trace.row_count = 2;
    project.trace.label_count = 10;
    SinglePrintLayout layout;
    ASSERT_TRUE(layout.Build(measurer_, paper_, project, project.text, project.align, messages_));
    ASSERT_EQ(layout.Columns(), 3);
    ASSERT_EQ(layout.Rows(), 10);
    RecordingDocument document;
    std::string error;
    ASSERT_TRUE(PrintSingleJob(document, images_, layout, &error)) << error;

    // The first sheet is all before the start: it prints empty.
    std::vector<int> texts_per_page;
    std::vector<int32_t> xs;
    for (const DcCall& call : document.Recorder().Calls()) {
      if (call.name == "StartPage") texts_per_page.push_back(0);
      if (call.name != "ShapedLine") continue;
      ++texts_per_page.back();
      xs.push_back(call.args[0]);
    }
    EXPECT_EQ(texts_per_page, (std::vector<int>{0, c.texts}));
    // Places 35, 36, 37...: columns 2, 0, 1...
    ASSERT_GE(xs.size(), 3u);
    EXPECT_GT(xs[0], xs[2]);
    EXPECT_GT(xs[2], xs[1]);
  }
}

// The document's size after each page, and the first page (1-based) after which the watch says
// it will not fit; 0 when it never does.
TEST(DocumentSizeWatch, RefusesADocumentThatWillNotFitOnceItsPagesShowIt) {
  constexpr int64_t kKb = 1024;
  constexpr int64_t kMb = 1024 * kKb;
  struct Case {
    const char* what;
    int64_t pages;
    int64_t first_page;  // bytes after the first page
    int64_t per_page;    // bytes each further page adds
    int64_t refused_after;
  };
  const Case cases[] = {
      {"small pages", 1000, 100 * kKb, 3 * kKb, 0},
      {"the rate is judged once a megabyte came after the first page", 100000, 10 * kMb, 200 * kKb,
       7},
      {"a large picture on the first page is not counted again", 1000, 4000 * kMb, 10 * kKb, 0},
      {"the picture and the pages together", 10000, 4000 * kMb, 100 * kKb, 12},
      {"just fits", 1001, 1 * kMb, (kMaxDocumentBytes - kMb) / 1000, 0},
      {"a document past the limit", 3, kMaxDocumentBytes + 1, 0, 1},
      {"unknown sizes", 100000, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentSizeWatch watch(c.pages);
    int64_t refused_after = 0;
    for (int64_t ended = 1; ended <= c.pages && refused_after == 0; ++ended) {
      const int64_t bytes = c.first_page < 0 ? -1 : c.first_page + (ended - 1) * c.per_page;
      if (!watch.Fits(ended, bytes)) refused_after = ended;
    }
    EXPECT_EQ(refused_after, c.refused_after);
  }
  DocumentSizeWatch watch(100000);
  ASSERT_TRUE(watch.Fits(1, 10 * kMb));
  ASSERT_FALSE(watch.Fits(7, 10 * kMb + 6 * 200 * kKb));
  EXPECT_EQ(watch.TooLargeMessage("Please ask for less."),
            "The labels would take a document of about 20.5 GB, and one print document holds at "
            "most 4.2 GB.\nPlease ask for less.");
}

}  // namespace
}  // namespace vellumora::render
