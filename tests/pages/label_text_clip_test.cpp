// Text too large for its label stops at the label's edge in the preview sheet's picture and on
// the printed page alike: pixel probes of the preview bitmap and of the PDF the print job
// writes, rasterised by pdftoppm.

#include <gtest/gtest.h>

#include <QImage>

#include "PreviewTestKit.h"
#include "pages/preview/PreviewPageRender.h"
#include "render/dc/PdfDocument.h"
#include "render/printjob/PrintJob.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace vellumora::pages::testing {
namespace {

using vellumora::testing::RunProcess;

// One 1 x 1 inch label at the paper's corner of a 4 x 2 inch paper; its text, six lines of
// large capitals, is far wider and taller than the label. The rest of the paper stays empty.
class LabelTextClip : public ::testing::Test {
 protected:
  LabelTextClip() : paper_(CustomPaper(101.6, 50.8)) {
    project_.text = std::string("WWWWWWWWWW\r\n") + "WWWWWWWWWW\r\nWWWWWWWWWW\r\n" +
                    "WWWWWWWWWW\r\nWWWWWWWWWW\r\nWWWWWWWWWW";
    project_.font.height = -30;
    project_.place.margin_x = project_.place.margin_y = 0;
    project_.place.label_width = project_.place.label_height = 25.4;
    project_.place.gap_x = project_.place.gap_y = 0;
    project_.trace.count_kind = model::TraceSF::kByLabels;
    project_.trace.label_count = 1;
    project_.common.border.used = 0;
    builder_.Build(layout_, paper_, project_);
  }

  // Dark pixels in a rectangle of an image of `per_inch` pixels an inch, given in hundredths
  // of an inch.
  static int InkIn(const QImage& image, int per_inch, int left, int top, int right, int bottom) {
    int ink = 0;
    for (int y = top * per_inch / 100; y < bottom * per_inch / 100; ++y)
      for (int x = left * per_inch / 100; x < right * per_inch / 100; ++x)
        if (qGray(image.pixel(x, y)) < 128) ++ink;
    return ink;
  }

  // The text runs to the label's right and bottom edges, and not one pixel beyond them.
  static void ExpectTextStopsAtTheLabel(const QImage& page, int per_inch) {
    ASSERT_GE(page.width(), 4 * per_inch);
    ASSERT_GE(page.height(), 2 * per_inch);
    EXPECT_GT(InkIn(page, per_inch, 90, 40, 100, 60), 0) << "ink up to the right edge";
    EXPECT_GT(InkIn(page, per_inch, 10, 90, 90, 100), 0) << "ink down to the bottom edge";
    EXPECT_EQ(InkIn(page, per_inch, 102, 0, 400, 200), 0) << "ink right of the label";
    EXPECT_EQ(InkIn(page, per_inch, 0, 102, 400, 200), 0) << "ink below the label";
  }

  render::PaperSetup paper_;
  model::BaseSingle project_;
  render::SinglePrintLayout layout_;
  LayoutBuilder builder_;
  render::LabelImageSet images_;
};

TEST_F(LabelTextClip, PreviewSheet) {
  ASSERT_TRUE(layout_.TextWider() && layout_.TextTaller());
  settings::AppOptions options;
  options.PaperColor = 0xFFFFFF;
  const QImage page = RenderPreviewPage(PreviewedLayout(layout_), images_,
                                        PreviewLook::From(0, kDrawRealPage, false, options));
  ExpectTextStopsAtTheLabel(page, 100);
}

TEST_F(LabelTextClip, PrintedPdf) {
  for (const char* tool : {"pdftoppm"}) ASSERT_TRUE(vellumora::testing::HaveProgram(tool));
  vellumora::testing::TempDir dir;
  const std::string pdf = dir.File("labels.pdf");
  render::PaperGeometry geometry;
  geometry.width_mm = 101.6;
  geometry.height_mm = 50.8;
  render::PdfDocument document(pdf, geometry);
  std::string error;
  ASSERT_EQ(render::PrintSingleJob(document, images_, layout_, &error), render::JobOutcome::kDone)
      << error;
  const std::string base = dir.File("page");
  ASSERT_EQ(RunProcess({"pdftoppm", "-r", "100", "-png", "-singlefile", pdf, base}).exit_code, 0);
  const QImage page(QString::fromStdString(base + ".png"));
  ASSERT_FALSE(page.isNull());
  ExpectTextStopsAtTheLabel(page, 100);
}

}  // namespace
}  // namespace vellumora::pages::testing
