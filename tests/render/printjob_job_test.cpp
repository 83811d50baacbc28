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
  for (const DcCall& call : document_.Recorder().Calls()) {
    if (call.name == "TextOut") {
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
  EXPECT_EQ(document_.Recorder().CallsNamed("TextOut").size(), 50u);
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
  for (const DcCall& call : document_.Recorder().CallsNamed("TextOut")) texts.push_back(call.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"007", "008", "009"}));
}

}  // namespace
}  // namespace vellumora::render
