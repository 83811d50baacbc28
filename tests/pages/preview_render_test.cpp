// Pixel probes on the pictures of the preview and the close-up: label backgrounds where the
// layout puts them, the unprintable strips, the false border, the bitmap cap, and the close-up
// placed as the printer places it.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "model/TextLimits.h"
#include "pages/PreviewTestKit.h"
#include "pages/preview/CloseUpPicture.h"
#include "pages/preview/PreviewPageRender.h"
#include "pages/preview/PreviewedLayout.h"
#include "render/drawing/LabelImageSet.h"
#include "support/AddressSpaceCeiling.h"
#include "util/Units.h"

namespace vellumora::pages {
namespace {

using testing::kEdgeBlue;
using testing::kEdgeBlueRef;
using testing::kFalseBorderRed;
using testing::kFalseBorderRedRef;
using testing::kLabelGreen;
using testing::kPaperGrey;
using testing::kPaperGreyRef;
using testing::PixelRect;
using testing::Rgb;

PreviewLook Look(int page, int32_t mode, bool false_border = false) {
  PreviewLook look;
  look.page = page;
  look.draw_mode = mode;
  look.false_border = false_border;
  look.paper_color = kPaperGreyRef;
  look.edge_color = kEdgeBlueRef;
  look.edge_thickness = 3;
  look.false_border_color = kFalseBorderRedRef;
  look.false_border_thickness = 1;
  return look;
}

// Every drawn place of the page shows its background at its four inner corners, and the
// paper colour lies just right of it (in the column gap or past the last column).
template <typename Layout>
void ExpectLabelsWhereLaidOut(const QImage& image, const Layout& layout, int page) {
  const model::Place& place = layout.Project()->place;
  int drawn = 0;
  const auto sheet = testing::SheetOf(layout, page);
  for (const auto& row : sheet.rows) {
    for (const auto& item : row.items) {
      const PixelRect r = testing::ToPixels(item.rect, place);
      const uint32_t expected = item.skip ? kPaperGrey : kLabelGreen;
      EXPECT_EQ(Rgb(image, r.left, r.top), expected) << r.left << "," << r.top;
      EXPECT_EQ(Rgb(image, r.right - 1, r.top), expected) << r.left << "," << r.top;
      EXPECT_EQ(Rgb(image, r.left, r.bottom - 1), expected) << r.left << "," << r.top;
      EXPECT_EQ(Rgb(image, r.right - 1, r.bottom - 1), expected) << r.left << "," << r.top;
      if (r.right < image.width()) {
        EXPECT_EQ(Rgb(image, r.right, r.top + 5), kPaperGrey);
      }
      drawn += item.skip ? 0 : 1;
    }
  }
  EXPECT_GT(drawn, 0);
}

TEST(PreviewPageRender, LabelBackgroundsOfEveryKindWhereTheLayoutPutsThem) {
  const render::PaperSetup paper = testing::Paper();
  testing::LayoutBuilder builder;
  const render::LabelImageSet no_images;

  model::BaseSingle single = testing::SingleProject(2);
  single.trace.start_by_place = 1;
  single.trace.start_place = 4;  // places 0-3 are skipped: blank paper
  render::SinglePrintLayout single_layout;
  builder.Build(single_layout, paper, single);
  ASSERT_EQ(single_layout.PageCount(), 2);

  model::BaseMultiple multiple = testing::MultipleProject(40);
  render::MultiplePrintLayout multiple_layout;
  builder.Build(multiple_layout, paper, multiple);
  ASSERT_EQ(multiple_layout.PageCount(), 2);  // 22 labels a sheet

  model::BaseFormat format = testing::FormatProject(5);
  render::FormatPrintLayout format_layout;
  builder.Build(format_layout, paper, format);
  ASSERT_EQ(format_layout.PageCount(), 1);

  for (int page : {0, 1}) {
    SCOPED_TRACE(page);
    const QImage image =
        RenderPreviewPage(PreviewedLayout(single_layout), no_images, Look(page, kHideEdges));
    ASSERT_EQ(image.size(), QSize(826, 1169));
    ExpectLabelsWhereLaidOut(image, single_layout, page);
  }
  {
    // The second sheet holds records 23-40 only: its last rows are bare paper.
    const QImage image =
        RenderPreviewPage(PreviewedLayout(multiple_layout), no_images, Look(1, kHideEdges));
    ExpectLabelsWhereLaidOut(image, multiple_layout, 1);
    EXPECT_EQ(Rgb(image, 400, 1000), kPaperGrey);
  }
  {
    const QImage image =
        RenderPreviewPage(PreviewedLayout(format_layout), no_images, Look(0, kHideEdges));
    ExpectLabelsWhereLaidOut(image, format_layout, 0);
  }
}

// A Multiple sheet is laid out when it is drawn. A sheet whose records take more memory laid out
// than is left (six records of a megabyte, each cut into 350,000 lines) gives no picture and no
// notice, never an exception out of the window's handlers; the first sheet still draws.
TEST(PreviewPageRender, ASheetWithoutTheMemoryGivesNoPicture) {
  const render::PaperSetup paper = testing::Paper();
  testing::LayoutBuilder builder;
  model::BaseMultiple project = testing::MultipleProject(22);
  std::string lines;
  while (lines.size() + 3 <= model::kMaxTextBytes) lines += "ab\n";
  for (int i = 0; i < 6; ++i) project.records.AppendBytes(lines);
  render::MultiplePrintLayout layout;
  builder.Build(layout, paper, project);
  ASSERT_EQ(layout.PageCount(), 2);
  const PreviewedLayout previewed(layout);
  const render::LabelImageSet no_images;
  const QImage first = RenderPreviewPage(previewed, no_images, Look(0, kHideEdges));
  ASSERT_FALSE(first.isNull());
  vellumora::testing::ScopedAddressSpaceCeiling ceiling(int64_t{64} << 20);
  EXPECT_TRUE(RenderPreviewPage(previewed, no_images, Look(1, kHideEdges)).isNull());
  EXPECT_FALSE(previewed.PageOverflow(1).taller);
  EXPECT_EQ(RenderPreviewPage(previewed, no_images, Look(0, kHideEdges)), first);
}

TEST(PreviewPageRender, DrawChoicesShowTheUnprintableStrips) {
  // Edges of 20 mm (78 pixels): the first column (from 18) and row (from 50) reach into them.
  const render::PaperSetup paper = testing::Paper(20, 20);
  testing::LayoutBuilder builder;
  model::BaseSingle project = testing::SingleProject(1);
  render::SinglePrintLayout layout;
  builder.Build(layout, paper, project);
  const render::LabelImageSet no_images;
  const PreviewedLayout shown(layout);

  struct Probe {
    int x, y;
    uint32_t real_page, edge_lines, hidden;
  };
  const std::vector<Probe> probes = {
      {30, 100, kPaperGrey, kLabelGreen, kLabelGreen},    // a label in the left strip
      {200, 60, kPaperGrey, kLabelGreen, kLabelGreen},    // a label in the top strip
      {5, 5, kPaperGrey, kPaperGrey, kPaperGrey},         // bare paper in the corner
      {200, 100, kLabelGreen, kLabelGreen, kLabelGreen},  // a label past both edges
      {79, 300, kLabelGreen, kEdgeBlue, kLabelGreen},     // on the left edge line
      {400, 79, kLabelGreen, kEdgeBlue, kLabelGreen},     // on the top edge line
      {79, 40, kPaperGrey, kPaperGrey, kPaperGrey},       // the lines start at the corner
  };
  const QImage real_page = RenderPreviewPage(shown, no_images, Look(0, kDrawRealPage));
  const QImage edge_lines = RenderPreviewPage(shown, no_images, Look(0, kDrawEdgeLines));
  const QImage hidden = RenderPreviewPage(shown, no_images, Look(0, kHideEdges));
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(Rgb(real_page, p.x, p.y), p.real_page);
    EXPECT_EQ(Rgb(edge_lines, p.x, p.y), p.edge_lines);
    EXPECT_EQ(Rgb(hidden, p.x, p.y), p.hidden);
  }
}

TEST(PreviewPageRender, FalseBorderOutlinesEveryLabelWhenAsked) {
  const render::PaperSetup paper = testing::Paper();
  testing::LayoutBuilder builder;
  model::BaseMultiple project = testing::MultipleProject(3);
  render::MultiplePrintLayout layout;
  builder.Build(layout, paper, project);
  const render::LabelImageSet no_images;
  const QImage plain = RenderPreviewPage(PreviewedLayout(layout), no_images, Look(0, kHideEdges));
  const QImage outlined =
      RenderPreviewPage(PreviewedLayout(layout), no_images, Look(0, kHideEdges, true));
  const render::MultipleLayoutPage sheet = layout.PageWithTexts(0);
  for (const auto& item : sheet.rows[0].items) {
    const PixelRect r = testing::ToPixels(item.rect, project.place);
    EXPECT_EQ(Rgb(plain, r.left, r.top + 50), kLabelGreen);
    EXPECT_EQ(Rgb(outlined, r.left, r.top + 50), kFalseBorderRed);
    EXPECT_EQ(Rgb(outlined, r.left + 100, r.top), kFalseBorderRed);
    EXPECT_EQ(Rgb(outlined, r.left + 5, r.top + 50), kLabelGreen);
  }
}

TEST(PreviewPageRender, AHugePaperIsDrawnWithinTheCap) {
  // A custom paper of 5 x 5 m asks for 387 million pixels; the cap keeps the top-left part,
  // where the labels still lie at their places.
  const render::PaperSetup paper = testing::CustomPaper(5000, 5000);
  testing::LayoutBuilder builder;
  model::BaseSingle project = testing::SingleProject(1);
  project.place.label_width = 50;
  project.place.label_height = 20;
  project.place.gap_x = project.place.gap_y = 5;
  render::SinglePrintLayout layout;
  builder.Build(layout, paper, project);
  const render::LabelImageSet no_images;
  const PreviewBitmapLimits limits{4000, 4000 * 1000};
  const QImage image =
      RenderPreviewPage(PreviewedLayout(layout), no_images, Look(0, kHideEdges), limits);
  ASSERT_EQ(image.size(), QSize(4000, 1000));
  const PixelRect first = testing::ToPixels(layout.Pages()[0].rows[0].items[0].rect, project.place);
  EXPECT_EQ(Rgb(image, first.left + 1, first.top + 1), kLabelGreen);
  EXPECT_EQ(Rgb(image, first.right + 2, first.top + 1), kPaperGrey);
  // With the default limits the same paper gets a bitmap that can be allocated.
  const PreviewBitmapSize size = PreviewBitmapSizeFor(paper);
  EXPECT_TRUE(size.cut);
  EXPECT_LE(int64_t{size.width} * size.height, PreviewBitmapLimits{}.max_pixels);
}

TEST(PreviewPageRender, NothingToDrawGivesNoPicture) {
  const render::PaperSetup paper = testing::Paper();
  testing::LayoutBuilder builder;
  model::BaseMultiple empty = testing::MultipleProject(0);
  render::MultiplePrintLayout no_pages;
  builder.Build(no_pages, paper, empty);
  ASSERT_EQ(no_pages.PageCount(), 0);
  model::BaseMultiple project = testing::MultipleProject(3);
  render::MultiplePrintLayout one_page;
  builder.Build(one_page, paper, project);
  const render::LabelImageSet no_images;

  EXPECT_TRUE(RenderPreviewPage(PreviewedLayout(no_pages), no_images, Look(0, 0)).isNull());
  EXPECT_TRUE(RenderPreviewPage(PreviewedLayout(), no_images, Look(0, 0)).isNull());
  EXPECT_TRUE(RenderPreviewPage(PreviewedLayout(one_page), no_images, Look(1, 0)).isNull());
  EXPECT_TRUE(RenderPreviewPage(PreviewedLayout(one_page), no_images, Look(-1, 0)).isNull());
  render::MultiplePrintLayout never_built;
  EXPECT_TRUE(PreviewedLayout(never_built).Empty());
  EXPECT_TRUE(RenderPreviewPage(PreviewedLayout(never_built), no_images, Look(0, 0)).isNull());
}

// The close-up at 100 dpi: one pixel per hundredth of an inch, so positions read as the
// layout's.
constexpr uint32_t kDialogBackground = 0xA0D8DF;  // the dialog brush as a pixel
constexpr util::ColorRef kDialogBackgroundRef = 0xDFD8A0;
constexpr util::ColorRef kCornerPenRef = 0x00FFFF;  // the border pen draws the corner marks
constexpr uint32_t kCornerPen = 0xFFFF00;

QImage CloseUp(const PreviewedLayout& layout, QSize size = QSize(900, 1200)) {
  return RenderCloseUp(layout, render::LabelImageSet(), render::FalseBorderStyle{1, 0}, size, 100,
                       100, kDialogBackgroundRef);
}

TEST(CloseUp, UsableAreaCornerMarksAndLabelsAtTheirPaperPlaces) {
  // Printable corner 40 x 20 pixels in; 2 mm (7 pixels) unprintable at the right.
  settings::PrinterSettings settings;
  settings.edge_left = 10.16;
  settings.edge_top = 5.08;
  settings.edge_right = 2;
  settings.edge_bottom = 0;
  const render::PaperSetup paper = render::PaperSetup::Fill(settings);
  testing::LayoutBuilder builder;
  model::BaseMultiple project = testing::MultipleProject(5);
  project.common.border.color = kCornerPenRef;
  render::MultiplePrintLayout layout;
  builder.Build(layout, paper, project);
  const QImage image = CloseUp(PreviewedLayout(layout));

  // The white usable area from the drawing area's corner (10, 10), 818 x 1169.
  EXPECT_EQ(Rgb(image, 9, 700), kDialogBackground);
  EXPECT_EQ(Rgb(image, 12, 700), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, 10 + 817, 700), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, 10 + 818, 700), kDialogBackground);
  EXPECT_EQ(Rgb(image, 700, 10 + 1168), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, 700, 10 + 1169), kDialogBackground);
  // The printable corner's lines, down and to the right: to 1000 in paper coordinates, and
  // 10 inches from the corner in the printer's.
  EXPECT_EQ(Rgb(image, 40, 600), kCornerPen);
  EXPECT_EQ(Rgb(image, 40, 1019), kCornerPen);
  EXPECT_EQ(Rgb(image, 40, 1021), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, 600, 20), kCornerPen);
  EXPECT_EQ(Rgb(image, 39, 600), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, 600, 21), 0xFFFFFFu);

  // Labels where they lie on the paper, outlined by the false border (black).
  const render::MultipleLayoutPage sheet = layout.PageWithTexts(0);
  for (const auto& item : sheet.rows[0].items) {
    const PixelRect r = testing::ToPixels(item.rect, project.place);
    EXPECT_EQ(Rgb(image, r.left + 1, r.top + 1), kLabelGreen);
    EXPECT_EQ(Rgb(image, r.right - 2, r.bottom - 2), kLabelGreen);
    EXPECT_EQ(Rgb(image, r.left, r.top + 50), 0u);
    EXPECT_EQ(Rgb(image, r.right - 1, r.top + 50), 0u);
  }
  // Two columns fit the usable width; five records leave the third row's second place bare.
  ASSERT_EQ(sheet.rows[0].items.size(), 2u);
  const PixelRect second = testing::ToPixels(sheet.rows[0].items[1].rect, project.place);
  EXPECT_EQ(Rgb(image, second.left + 5, second.bottom + 150), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, second.left + 5, second.bottom + 50), kLabelGreen);
}

TEST(CloseUp, ShowsTheSameLabelsAsThePreview) {
  // One drawing path: away from the corner marks, the close-up's labels are the preview's.
  const render::PaperSetup paper = testing::Paper(4, 6);
  testing::LayoutBuilder builder;
  model::BaseMultiple project = testing::MultipleProject(33);
  project.font.height = -14;
  render::MultiplePrintLayout layout;
  builder.Build(layout, paper, project);
  const QImage close_up = CloseUp(PreviewedLayout(layout));
  PreviewLook look = Look(0, kHideEdges, true);
  look.false_border_color = 0;
  const QImage preview = RenderPreviewPage(PreviewedLayout(layout), render::LabelImageSet(), look);
  const PixelRect label =
      testing::ToPixels(layout.PageWithTexts(0).rows[2].items[1].rect, project.place);
  int differing = 0;
  int ink = 0;
  for (int y = label.top; y < label.bottom; ++y) {
    for (int x = label.left; x < label.right; ++x) {
      differing += Rgb(close_up, x, y) != Rgb(preview, x, y) ? 1 : 0;
      ink += Rgb(preview, x, y) != kLabelGreen ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink, 600);  // the false border and the record's text
}

TEST(CloseUp, WithoutAPageOnlyTheAreaAndTheCornerMarks) {
  testing::LayoutBuilder builder;
  model::BaseMultiple empty = testing::MultipleProject(0);
  empty.common.border.color = kCornerPenRef;
  const render::PaperSetup paper = testing::Paper();  // printable from the paper's corner
  render::MultiplePrintLayout layout;
  builder.Build(layout, paper, empty);
  ASSERT_EQ(layout.PageCount(), 0);
  const QImage image = CloseUp(PreviewedLayout(layout));
  int green = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) green += Rgb(image, x, y) == kLabelGreen ? 1 : 0;
  EXPECT_EQ(green, 0);
  EXPECT_EQ(Rgb(image, 500, 500), 0xFFFFFFu);
  // With no unprintable edges the lines start at the paper's corner.
  EXPECT_EQ(Rgb(image, 0, 500), kCornerPen);
  EXPECT_EQ(Rgb(image, 500, 0), kCornerPen);
  EXPECT_EQ(Rgb(image, 1, 500), kDialogBackground);

  EXPECT_TRUE(CloseUp(PreviewedLayout(layout), QSize(0, 100)).isNull());
  const QImage nothing = CloseUp(PreviewedLayout(), QSize(50, 40));
  EXPECT_EQ(Rgb(nothing, 25, 20), kDialogBackground);
}

TEST(CloseUp, TrueSizeFollowsTheResolution) {
  // At 200 dpi every hundredth of an inch takes two pixels.
  const render::PaperSetup paper = testing::Paper();
  testing::LayoutBuilder builder;
  model::BaseSingle project = testing::SingleProject(1);
  render::SinglePrintLayout layout;
  builder.Build(layout, paper, project);
  const QImage image = RenderCloseUp(PreviewedLayout(layout), render::LabelImageSet(),
                                     render::FalseBorderStyle{1, 0}, QSize(1000, 800), 200, 200,
                                     kDialogBackgroundRef);
  const PixelRect first = testing::ToPixels(layout.Pages()[0].rows[0].items[0].rect, project.place);
  EXPECT_EQ(Rgb(image, 2 * first.left + 3, 2 * first.top + 3), kLabelGreen);
  EXPECT_EQ(Rgb(image, 2 * first.right - 4, 2 * first.bottom - 4), kLabelGreen);
  EXPECT_NE(Rgb(image, 2 * first.right + 2, 2 * first.top + 3), kLabelGreen);
}

}  // namespace
}  // namespace vellumora::pages
