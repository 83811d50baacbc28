// The new-project templates look right as they come: their whole sheet lies on the default
// paper, and every label's sample text stays inside its label and clear of the template's own
// sample images.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/CrtRandom.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/layout/FormatPrintLayout.h"
#include "render/layout/LayoutGrid.h"
#include "render/layout/MultiplePrintLayout.h"
#include "render/layout/SinglePrintLayout.h"
#include "support/ChildProcess.h"
#include "util/Units.h"

namespace vellumora::render {
namespace {

std::string Template(const std::string& name) {
  return vellumora::testing::ProgramDir() + "/bin/files/" + name;
}

PaperSetup A4() {
  settings::PrinterSettings settings;
  settings.edge_left = settings.edge_top = settings.edge_right = settings.edge_bottom = 0;
  return PaperSetup::Fill(settings);
}

bool Overlap(const util::Rect& a, const util::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where the project's first two images print in a label, hundredths of an inch from its corner
// (both are resized to their print rectangles).
std::vector<util::Rect> ImageRects(const model::Base& project) {
  std::vector<util::Rect> rects;
  for (int i = 0; i < 2; ++i) {
    const model::MmRect& mm = project.common.images[i].print_rect;
    rects.push_back({util::MmToHundredthsInch(mm.left), util::MmToHundredthsInch(mm.top),
                     util::MmToHundredthsInch(mm.right), util::MmToHundredthsInch(mm.bottom)});
  }
  return rects;
}

// The text keeps clear of the sample images; with fits, it also lies inside the label.
void ExpectClearOfTheImages(const util::Rect& text, const model::Base& project,
                            const std::string& what, bool fits) {
  const util::Rect label{0, 0, util::MmToHundredthsInch(project.place.label_width),
                         util::MmToHundredthsInch(project.place.label_height)};
  if (fits) {
    EXPECT_TRUE(text.left >= label.left && text.right <= label.right && text.top >= label.top &&
                text.bottom <= label.bottom)
        << what << ": text " << text.left << "," << text.top << " " << text.right << ","
        << text.bottom << " leaves the label";
  }
  for (const util::Rect& image : ImageRects(project)) {
    EXPECT_FALSE(Overlap(text, image))
        << what << ": text " << text.left << "," << text.top << " " << text.right << ","
        << text.bottom << " covers the image at " << image.left << "," << image.top << " "
        << image.right << "," << image.bottom;
  }
}

class TemplateLabels : public ::testing::Test {
 protected:
  PaperSetup paper_ = A4();
  FixedDeviceMeasurer measurer_;
  platform::ScriptedMessageBoxService messages_;
  int32_t version_ = 0;
};

// Every line written twice over: the longer addresses users type in place of the sample.
std::string Widened(const std::string& text) {
  std::string wide;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    wide += line + " " + line + (end < text.size() ? "\n" : "");
    start = end + 1;
  }
  return wide;
}

// The sheet of 3 x 10 labels of every template, as the layout places it on A4: with the
// unprintable edges the program starts with, and with none (where a sheet must not grow an 11th
// row past the labels it was made for).
TEST_F(TemplateLabels, WholeSheetFitsTheDefaultPaper) {
  model::BaseSingle single;
  model::BaseMultiple multiple;
  model::BaseFormat format;
  ASSERT_TRUE(single.Open(Template("default.vqs"), &version_, nullptr));
  ASSERT_TRUE(multiple.Open(Template("default.vqm"), false, &version_, nullptr));
  ASSERT_TRUE(format.Open(Template("default.vqf"), &version_, nullptr));
  const settings::PrinterSettings first_start;
  ASSERT_EQ(PaperSetup::Fill(first_start).paper_width, 210.0);
  for (const PaperSetup& paper : {PaperSetup::Fill(first_start), A4()}) {
    for (const model::Base* project :
         {static_cast<const model::Base*>(&single), static_cast<const model::Base*>(&multiple),
          static_cast<const model::Base*>(&format)}) {
      const LayoutGrid grid(paper, project->place);
      EXPECT_EQ(grid.Columns(), 3) << "usable width " << paper.usable_width;
      EXPECT_EQ(grid.Rows(), 10) << "usable height " << paper.usable_height;
    }
  }
}

TEST_F(TemplateLabels, SingleTextClearsItsImages) {
  model::BaseSingle project;
  ASSERT_TRUE(project.Open(Template("default.vqs"), &version_, nullptr));
  SinglePrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer_, paper_, project, project.text, project.align, messages_));
  ExpectClearOfTheImages(layout.Text().GetRect(), project, "the sample", true);
  SinglePrintLayout wide;
  ASSERT_TRUE(
      wide.Build(measurer_, paper_, project, Widened(project.text), project.align, messages_));
  ExpectClearOfTheImages(wide.Text().GetRect(), project, "longer lines", false);
}

TEST_F(TemplateLabels, MultipleRecordsClearTheirImages) {
  model::BaseMultiple project;
  ASSERT_TRUE(project.Open(Template("default.vqm"), false, &version_, nullptr));
  model::BaseMultiple wide_project = project;
  wide_project.records.Clear();
  for (const std::string& record : project.records) wide_project.records.Append(Widened(record));
  for (const model::BaseMultiple* records : {&project, &wide_project}) {
    MultiplePrintLayout layout;
    ASSERT_TRUE(layout.Build(measurer_, paper_, *records, messages_));
    ASSERT_GT(layout.PageCount(), 0);
    int count = 0;
    for (const auto& row : layout.PageWithTexts(0).rows)
      for (const MultipleLabelItem& item : row.items) {
        ExpectClearOfTheImages(item.text.GetRect(), *records, "record " + std::to_string(count),
                               records == &project);
        ++count;
      }
    EXPECT_EQ(count, 3);
  }
}

TEST_F(TemplateLabels, FormatTextsClearTheirImages) {
  model::BaseFormat project;
  ASSERT_TRUE(project.Open(Template("default.vqf"), &version_, nullptr));
  project.trace.count_kind = model::TraceSF::kByLabels;
  project.trace.label_count = 20;
  model::CrtRandom random;
  FormatPrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer_, paper_, project, project.align, random, messages_));
  int labels = 0;
  const FormatLayoutPage page = layout.PageWithTexts(0);
  for (const auto& row : page.rows)
    for (const FormatLabelItem& item : row.items) {
      ExpectClearOfTheImages(item.block.GetRect(), project, "label " + std::to_string(labels),
                             true);
      ++labels;
    }
  EXPECT_EQ(labels, 20);
}

}  // namespace
}  // namespace vellumora::render
