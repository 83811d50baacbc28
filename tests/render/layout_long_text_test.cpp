// Projects of a few kilobytes whose long texts sit on many small labels print through vqprint
// (layout, drawing and PDF, as the print job does) within a bound on processor time and
// address space far above what they need: drawn whole on every label, and with every Format
// label's text kept, they took minutes and gigabytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/BaseFormat.h"
#include "model/BaseSingle.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace vellumora::render {
namespace {

using vellumora::testing::ProcessResult;
using vellumora::testing::RunProcess;

// Labels of 10 x 5 mm edge to edge on A4: 21 x 59 = 1,239 a sheet.
void SmallLabels(model::Base& project) {
  project.place.margin_x = project.place.margin_y = 0;
  project.place.gap_x = project.place.gap_y = 0;
  project.place.label_width = 10;
  project.place.label_height = 5;
}

std::string Words(size_t bytes) {
  static const char* const kWords[] = {"label", "sheet",  "printer", "address", "harbour",
                                       "the",   "street", "of",      "parcel",  "Vellumora"};
  std::string text;
  for (size_t i = 0; text.size() < bytes; ++i) text += std::string(kWords[(i * 7) % 10]) + ' ';
  return text;
}

class LongTextPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"prlimit", "pdfinfo"})
      ASSERT_TRUE(vellumora::testing::HaveProgram(tool)) << tool;
  }

  // Saves the project and prints it through vqprint into a PDF, with 20 s of processor time and
  // 1.5 GB of address space at most; the PDF must have that many pages.
  template <typename Project>
  void ExpectPrintedWithinBounds(Project& project, const std::string& name, int pages) {
    const std::string path = dir_.File(name);
    const std::string pdf = dir_.File(name + ".pdf");
    ASSERT_TRUE(project.SaveAs(path));
    const ProcessResult result =
        RunProcess({"prlimit", "--cpu=20", "--as=1500000000",
                    vellumora::testing::ToolsDir() + "/vqprint", path, pdf});
    ASSERT_EQ(result.exit_code, 0) << "over the bound, or failed: " << result.err;
    const std::string info = RunProcess({"pdfinfo", pdf}).out;
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(at + 6)), pages);
  }

  vellumora::testing::TempDir dir_;
};

// 20 KB on one line, centred on 9,512 labels: before, over a minute and 1.2 GB.
TEST_F(LongTextPrint, ALongSingleTextOnManyLabels) {
  model::BaseSingle project;
  SmallLabels(project);
  project.text = Words(20 * 1024);
  project.trace.count_kind = model::TraceSF::kByLabels;
  project.trace.label_count = 9512;
  ExpectPrintedWithinBounds(project, "long.vqs", 8);
}

// A 100 KB cell on 95,120 labels: before, past 7.8 GB.
TEST_F(LongTextPrint, ALongFormatCellOnManyLabels) {
  model::BaseFormat project;
  SmallLabels(project);
  project.rows.AddRow();
  project.rows.GetCell(0, 0)->text = Words(100 * 1024);
  model::FormatCell* number = project.rows.GetCell(0, 1);
  number->kind = model::FormatCell::kRandomNumber;
  number->text = "4~6=6";
  project.trace.count_kind = model::TraceSF::kByLabels;
  project.trace.label_count = 95120;
  ExpectPrintedWithinBounds(project, "long.vqf", 77);
}

}  // namespace
}  // namespace vellumora::render
