// Pixel probes of the editors' pictures: the background editor's preview (drawn by the label
// drawing's own brush and shape region) and the polygon editors' grid, outline and numbers.

#include <gtest/gtest.h>

#include <QImage>

#include "editors/background/BackgroundPreview.h"
#include "editors/polygon/PolygonPreview.h"
#include "render/dc/ImageDc.h"

namespace vellumora::editors {
namespace {

uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

QImage White(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

constexpr util::Rect kArea{0, 0, 310, 160};  // the label room is (5, 5, 305, 155)

TEST(BackgroundPreview, FillsTheScaledLabelShapeWithTheBackground) {
  model::Border border;
  model::Bkgnd bkgnd;
  bkgnd.used = 1;
  bkgnd.solid_color = 0x00FF00;
  struct Case {
    int32_t width, height;  // the label, hundredths of an inch
    QPoint inside, outside;
  };
  const Case cases[] = {
      {200, 100, {60, 31}, {54, 80}},    // fits: drawn at its size, centred at (55, 30)
      {600, 150, {6, 80}, {150, 30}},    // twice too wide: halved to 300 x 75 from (5, 42)
      {100, 3000, {152, 6}, {145, 80}},  // far too high: a thin column in the middle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    QImage image = White(310, 160);
    {
      render::ImageDc dc(&image, 100, 100);
      DrawBackgroundPreview(dc, kArea, border, bkgnd, c.width, c.height);
    }
    EXPECT_EQ(Rgb(image, c.inside.x(), c.inside.y()), 0x00FF00u);
    EXPECT_EQ(Rgb(image, c.outside.x(), c.outside.y()), 0xFFFFFFu);
  }
}

TEST(BackgroundPreview, FollowsTheBorderShapeAndDrawsNothingUnused) {
  model::Border border;
  border.shape = model::Border::kShapeEllipse;
  model::Bkgnd bkgnd;
  bkgnd.used = 1;
  bkgnd.solid_color = 0x0000FF;  // red
  QImage image = White(310, 160);
  {
    render::ImageDc dc(&image, 100, 100);
    DrawBackgroundPreview(dc, kArea, border, bkgnd, 200, 100);
  }
  EXPECT_EQ(Rgb(image, 155, 80), 0xFF0000u);
  EXPECT_EQ(Rgb(image, 57, 32), 0xFFFFFFu);  // the label's corner lies outside the ellipse

  bkgnd.used = 0;
  QImage unused = White(310, 160);
  {
    render::ImageDc dc(&unused, 100, 100);
    DrawBackgroundPreview(dc, kArea, border, bkgnd, 200, 100);
  }
  EXPECT_EQ(Rgb(unused, 155, 80), 0xFFFFFFu);
}

constexpr util::Rect kPreview{20, 20, 275, 275};

TEST(PolygonPreview, GridFrameAndOutline) {
  // A square from (0, 0) to the library's far corner (65024 shows at 255 in the library, at
  // 254 in the user polygon editor).
  const model::BorderPoint square[] = {{0, 0}, {65024, 0}, {65024, 65024}, {0, 65024}};
  for (bool library : {true, false}) {
    SCOPED_TRACE(library ? "library" : "user polygon");
    QImage image(320, 320, QImage::Format_RGB32);
    image.fill(0x808080);
    {
      render::ImageDc dc(&image, 100, 100);
      DrawPolygonGrid(dc, kPreview, library);
      if (library)
        DrawLibraryOutline(dc, kPreview, square);
      else
        DrawUserOutline(dc, kPreview, square);
    }
    const int far = library ? 255 : 254;
    EXPECT_EQ(Rgb(image, 20 + far, 100), 0x000000u);  // the right side of the square
    EXPECT_EQ(Rgb(image, 20 + far + 1, 101), library ? 0xFFFFFFu : 0xDCDCDCu);
    EXPECT_EQ(Rgb(image, 20 + 102, 20), 0x000000u);  // the top side
    EXPECT_EQ(Rgb(image, 20 + 5, 101), 0xDCDCDCu);   // a grid line
    EXPECT_EQ(Rgb(image, 20 + 7, 101), 0xFFFFFFu);   // between grid lines
    EXPECT_EQ(Rgb(image, 20 - 10, 101), 0xFFFFFFu);  // the white margin
    // The frame 17 outside: raised (white top-left) for the library, sunken for the user.
    EXPECT_EQ(Rgb(image, 3, 100), library ? 0xFFFFFFu : 0x000000u);
    EXPECT_EQ(Rgb(image, 291, 100), library ? 0x000000u : 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 1, 100), 0x808080u);
  }
}

TEST(PolygonPreview, NumbersAreShownAsChosen) {
  // Two points close together and one far away: "Show less" leaves out the crowded second.
  const model::BorderPoint points[] = {{12800, 12800}, {13312, 12800}, {51200, 51200}};
  auto red_in = [](const QImage& image, int left, int top, int right, int bottom) {
    int red = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const QColor c = image.pixelColor(x, y);  // text is smoothed: reddish is enough
        red += c.red() - c.green() > 100 && c.green() == c.blue() ? 1 : 0;
      }
    return red;
  };
  int shown[3][2] = {};
  for (int show = 0; show < 3; ++show) {
    QImage image = White(320, 320);
    {
      render::ImageDc dc(&image, 100, 100);
      DrawPointNumbers(dc, kPreview, points, show);
    }
    shown[show][0] = red_in(image, 60, 60, 90, 90);      // around the first two points
    shown[show][1] = red_in(image, 200, 200, 240, 240);  // around the third
  }
  EXPECT_EQ(shown[0][0] + shown[0][1], 0);
  EXPECT_GT(shown[1][1], 0);
  EXPECT_GT(shown[2][0], shown[1][0]);  // "2" drawn over "1" only when all are shown
  EXPECT_EQ(shown[2][1], shown[1][1]);
}

}  // namespace
}  // namespace vellumora::editors
