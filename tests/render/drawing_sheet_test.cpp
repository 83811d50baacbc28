// Whole sheets through the one drawing path: the preview (pixels, y down) and the printer
// (MM_LOENGLISH, y up, moved by the printable corner) must give the same picture; skipped
// places, page indices, calibration ratios and Format labels on the recording device context.

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/CrtRandom.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/DcTestSupport.h"
#include "render/dc/ImageDc.h"
#include "render/dc/RecordingDc.h"
#include "render/drawing/LabelGdiState.h"
#include "render/drawing/LabelImageSet.h"
#include "render/drawing/LabelPainter.h"
#include "render/drawing/SheetDrawing.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "util/Dib.h"
#include "util/Units.h"

namespace vellumora::render {
namespace {

PaperSetup A4(double left_edge, double top_edge) {
  settings::PrinterSettings settings;
  settings.edge_left = left_edge;
  settings.edge_top = top_edge;
  settings.edge_right = settings.edge_bottom = 0;
  return PaperSetup::Fill(settings);
}

// A Multiple project that uses every layer: a hatched background inside a corner-slash border
// of two rings, an image with a transparent colour, and two-line texts.
model::BaseMultiple RichProject() {
  model::BaseMultiple project;
  for (int i = 0; i < 40; ++i)
    project.records.Append("Label " + std::to_string(i) + "\nLine two " + std::to_string(i));
  project.font.height = -16;
  project.font.color = 0x0000C0;
  model::CommonProps& common = project.common;
  common.bkgnd.used = 1;
  common.bkgnd.style = model::Bkgnd::kHatch;
  common.bkgnd.hatch_type = 5;
  common.bkgnd.hatch_color = 0xC0C0C0;
  common.border.used = 1;
  common.border.shape = model::Border::kShapeCornerSlash;
  common.border.slash[0] = common.border.slash[3] = 1;
  common.border.thickness = 3;
  common.border.gap = 2;
  common.border.count = 2;
  common.border.color = 0x008000;
  common.border.adjust_left = common.border.adjust_top = 4;
  common.images[1].used = 1;
  common.images[1].print_rect = {1.0, 2.0, -1, -1};
  common.images[1].transparent_colors[0] = 0x0000FF;
  return project;
}

std::vector<uint8_t> TwoColourBitmap() {
  return testing::BuildBmpFile(testing::Fixture(24, 30, 20),
                               [](int x, int) { return x < 15 ? 0xFF0000u : 0x0000FFu; });
}

TEST(SheetDrawing, PreviewAndPrinterPathsGiveTheSamePicture) {
  // Printable corner 80 x 40 pixels in: a multiple of the 8-pixel hatch so both paths tile
  // alike (brushes are aligned to the device origin, as on the original device).
  const PaperSetup paper = A4(20.32, 10.16);
  model::BaseMultiple project = RichProject();
  platform::ScriptedMessageBoxService messages;
  FixedDeviceMeasurer measurer;
  MultiplePrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer, paper, project, messages));
  ASSERT_EQ(layout.PageCount(), 2);

  util::Dib dibs[4];
  const std::vector<uint8_t> bmp = TwoColourBitmap();
  ASSERT_TRUE(dibs[1].LoadBytes(bmp.data(), bmp.size()));
  LabelImageSet images(dibs, std::span<const model::Image, 4>(project.common.images));
  LabelPainter painter(project, images);

  QImage preview = testing::WhiteImage(827, 1170);
  {
    ImageDc dc(&preview);
    ScopedLabelGdi gdi(dc, project.font, project.common.border, false);
    DrawMultipleSheet(dc, painter, layout, 0, false, false);
  }
  const int dx = util::MmToHundredthsInch(paper.offset_left);
  const int dy = util::MmToHundredthsInch(paper.offset_top);
  ASSERT_EQ(dx, 80);
  ASSERT_EQ(dy, 40);
  QImage printer = testing::WhiteImage(827 - dx, 1170 - dy);
  {
    ImageDc dc(&printer);
    ScopedLabelGdi gdi(dc, project.font, project.common.border, true);
    DrawMultipleSheet(dc, painter, layout, 0, true, false);
  }

  int differing = 0;
  for (int y = 0; y < printer.height(); ++y)
    for (int x = 0; x < printer.width(); ++x)
      if (printer.pixel(x, y) != preview.pixel(x + dx, y + dy)) ++differing;
  EXPECT_EQ(differing, 0);

  // Something of every layer is there: text, border, hatch, both image halves (the red half
  // is transparent, so the hatch shows through it).
  auto count = [&](uint32_t rgb) {
    int n = 0;
    for (int y = 0; y < preview.height(); ++y)
      for (int x = 0; x < preview.width(); ++x) n += testing::Rgb(preview, x, y) == rgb ? 1 : 0;
    return n;
  };
  EXPECT_GT(count(0x008000), 1000);  // border
  EXPECT_GT(count(0xC0C0C0), 1000);  // hatch
  EXPECT_GT(count(0x0000FF), 1000);  // the image's blue half
  EXPECT_EQ(count(0xFF0000), 0);     // its red half is transparent
  EXPECT_GT(count(0xC00000), 100);   // text
}

TEST(SheetDrawing, SkippedPlacesAndPagesOutsideTheLayout) {
  const PaperSetup paper = A4(0, 0);
  model::BaseSingle project;
  project.trace.start_by_place = 1;
  project.trace.start_place = 3;
  project.trace.count_kind = 2;  // labels
  project.trace.label_count = 2;
  platform::ScriptedMessageBoxService messages;
  FixedDeviceMeasurer measurer;
  SinglePrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer, paper, project, "Hello", project.align, messages));
  ASSERT_EQ(layout.PageCount(), 1);
  LabelImageSet images;
  LabelPainter painter(project, images);

  RecordingDc dc;
  DrawSingleSheet(dc, painter, layout, 0, false, false);
  // Places 0-2 are skipped; places 3 and 4 are the second row's second column and the third
  // row's first column of a 2-column sheet.
  std::vector<DcCall> texts = dc.CallsNamed("ShapedLine");
  ASSERT_EQ(texts.size(), 2u);
  const int32_t label_w = util::MmToHundredthsInch(project.place.label_width + project.place.gap_x);
  const int32_t left = util::MmToHundredthsInch(project.place.margin_x + project.place.label_width +
                                                project.place.gap_x);
  const int32_t top = util::MmToHundredthsInch(project.place.margin_y + project.place.label_height);
  EXPECT_EQ(texts[0].args[0], left + layout.Text().Lines()[0].left);
  EXPECT_EQ(texts[0].args[1], top + layout.Text().Top());
  EXPECT_LT(texts[1].args[0], texts[0].args[0] - label_w / 2);

  for (int page : {-1, 1, 5}) {
    dc.Clear();
    DrawSingleSheet(dc, painter, layout, page, false, false);
    EXPECT_TRUE(dc.Calls().empty()) << page;
  }
}

TEST(SheetDrawing, PrinterLabelsHangBelowThePrintableCorner) {
  const PaperSetup paper = A4(2.54, 5.08);  // 10 and 20 units
  model::BaseSingle project;
  project.trace.count_kind = 2;
  project.trace.label_count = 1;
  platform::ScriptedMessageBoxService messages;
  FixedDeviceMeasurer measurer;
  SinglePrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer, paper, project, "X", project.align, messages));
  LabelImageSet images;
  LabelPainter painter(project, images, FalseBorderStyle{1, 0});

  RecordingDc dc;
  DrawSingleSheet(dc, painter, layout, 0, true, true);
  // Margins 4.76 and 12.7 mm: 18 and 50 units from the paper's corner.
  ASSERT_EQ(dc.CallsNamed("Rectangle").size(), 1u);
  EXPECT_EQ(dc.CallsNamed("Rectangle")[0].ToString(), "Rectangle(8,-30,270,-130)");
  dc.Clear();
  DrawSingleSheet(dc, painter, layout, 0, false, true);
  EXPECT_EQ(dc.CallsNamed("Rectangle")[0].ToString(), "Rectangle(18,50,280,150)");
}

TEST(SheetDrawing, CalibrationRatiosMoveLabelsWithoutResizingThem) {
  settings::PrinterSettings settings;
  settings.edge_left = settings.edge_top = settings.edge_right = settings.edge_bottom = 0;
  settings.rate_x = 1.1;
  settings.rate_y = 0.9;
  const PaperSetup paper = PaperSetup::Fill(settings);
  model::BaseFormat project;
  project.rows.AddRow();
  project.rows.GetCell(0, 0)->text = "Cell";
  project.trace.count_kind = 2;
  project.trace.label_count = 4;
  platform::ScriptedMessageBoxService messages;
  FixedDeviceMeasurer measurer;
  model::CrtRandom random;
  FormatPrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer, paper, project, project.align, random, messages));
  LabelImageSet images;
  LabelPainter painter(project, images);

  RecordingDc dc;
  DrawFormatSheet(dc, painter, layout, 0, false, true);
  std::vector<DcCall> frames = dc.CallsNamed("Rectangle");
  ASSERT_EQ(frames.size(), 4u);
  const FormatLayoutPage page = layout.PageWithTexts(0);
  const auto& items = page.rows;
  for (size_t i = 0; i < frames.size(); ++i) {
    const FormatLabelItem& item = items[i / 2].items[i % 2];
    const std::vector<int32_t>& r = frames[i].args;
    EXPECT_EQ(r[0], util::MmToHundredthsInch(item.rect.left));
    EXPECT_EQ(r[1], util::MmToHundredthsInch(item.rect.top));
    EXPECT_EQ(r[2] - r[0], util::MmToHundredthsInch(project.place.label_width));
    EXPECT_EQ(r[3] - r[1], util::MmToHundredthsInch(project.place.label_height));
  }
  // The second column moved by the ratio: (4.76 + 69.84) x 1.1 mm.
  EXPECT_EQ(frames[1].args[0], util::MmToHundredthsInch((4.76 + 66.67 + 3.17) * 1.1));
  // Every label shows its cell text at the block's place.
  std::vector<DcCall> texts = dc.CallsNamed("ShapedLine");
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "Cell");
  EXPECT_EQ(texts[0].args[0], frames[0].args[0] + items[0].items[0].block.Left());
  EXPECT_EQ(texts[0].args[1], frames[0].args[1] + items[0].items[0].block.Top());
}

}  // namespace
}  // namespace vellumora::render
