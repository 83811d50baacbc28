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

  // Saves the project and prints it through vqprint into a PDF, with `seconds` of processor time
  // and 1.5 GB of address space at most; the PDF must have that many pages.
  template <typename Project>
  void ExpectPrintedWithinBounds(Project& project, const std::string& name, int pages,
                                 int seconds = 20) {
    const std::string path = dir_.File(name);
    const std::string pdf = dir_.File(name + ".pdf");
    ASSERT_TRUE(project.SaveAs(path));
    const ProcessResult result =
        RunProcess({"prlimit", "--cpu=" + std::to_string(seconds), "--as=1500000000",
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

// `bytes` of `pieces` taken in turn, each followed by `separator`.
std::string Repeated(const std::vector<std::string>& pieces, const std::string& separator,
                     size_t bytes) {
  std::string text;
  for (size_t i = 0; text.size() < bytes; ++i) text += pieces[i % pieces.size()] + separator;
  return text;
}

// Texts of 20 KB of every shape that cannot be cut by adding up advances, on 9,512 labels, and a
// Format cell of 20 KB with line ends on 95,120 labels: drawn whole on every label they took
// 25 s to over 5 minutes and up to 1.2 GB; each gets 10 s here.
TEST_F(LongTextPrint, EveryShapeOfTextOnManyLabels) {
  struct Case {
    const char* name;
    std::string text;
  };
  std::string accented;
  for (int i = 0; i < 400; ++i)
    accented += i % 2 ? "Cafe\xCC\x81 du port\n" : "re\xCC\x81sume\xCC\x81 of\n";
  // One letter under 100,000 accents, which the face puts on one another: drawn on every label,
  // they took over 2 GB.
  std::string stacked = "a";
  for (int i = 0; i < 50000; ++i) stacked += "\xCC\x81\xCC\x80";
  const Case singles[] = {
      {"tabs.vqs", Repeated({"harbour", "label", "sheet", "of"}, "\t", 20 * 1024)},
      {"hebrew.vqs", Repeated({"שלום", "עולם", "תווית", "מדפסת"}, " ", 20 * 1024)},
      {"arabic.vqs", Repeated({"مرحبا", "بالعالم", "ملصق"}, " ", 20 * 1024)},
      {"controls.vqs", Repeated({"harbour", "label", "sheet", "of"}, "\x01", 20 * 1024)},
      {"marks.vqs", accented},
      {"stacked.vqs", stacked},
      // Letters from fallback fonts beside marks and joiners.
      {"thai.vqs", Repeated({"สวัสดี", "ชาวโลก", "ฉลาก", "เครื่องพิมพ์"}, " ", 20 * 1024)},
      {"jose.vqs", Repeated({"Jose\xCC\x81 \xE2\x98\x85 harbour label"}, " ", 20 * 1024)},
      {"harakat.vqs", Repeated({"بِسْمِ", "اللَّهِ", "الرَّحْمَٰنِ", "كِتَابٌ"}, " ", 20 * 1024)},
      {"lacking-marks.vqs",
       Repeated({"la\xE1\xAA\xB0" "bel", "sh\xE2\x83\x97" "eet", "pr\xE2\x83\xA1int"}, " ", 20 * 1024)},
      {"emoji-zwj.vqs",
       Repeated({"family", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"}, " ", 20 * 1024)},
      {"separator-mark.vqs", Repeated({"label", "sheet\xE2\x80\xA8\xCC\x81"}, " ", 20 * 1024)},
  };
  for (const Case& c : singles) {
    SCOPED_TRACE(c.name);
    model::BaseSingle project;
    SmallLabels(project);
    project.text = c.text;
    project.trace.count_kind = model::TraceSF::kByLabels;
    project.trace.label_count = 9512;
    ExpectPrintedWithinBounds(project, c.name, 8, 10);
  }
  model::BaseFormat project;
  SmallLabels(project);
  project.rows.AddRow();
  std::string cell;
  const std::string words = Words(20 * 1024);
  for (size_t at = 0; at < words.size(); at += 80) cell += words.substr(at, 80) + "\r\n";
  project.rows.GetCell(0, 0)->text = cell;
  project.trace.count_kind = model::TraceSF::kByLabels;
  project.trace.label_count = 95120;
  ExpectPrintedWithinBounds(project, "lines.vqf", 77, 10);
}

}  // namespace
}  // namespace vellumora::render
