/*
 * Checks that shapes, lines, regions and clipping drawn through a Dc onto an ImageDc land on the
 * expected pixels, in both MM_TEXT and MM_LOENGLISH. The Draw helper makes a white image, sets the
 * map mode and hands each scene a y callback, so one scene can be drawn in both modes and the two
 * images compared whole. Other tests probe single pixels with Rgb. Region tests check each region
 * twice: as filled pixels and through Region::Contains.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "render/DcTestSupport.h"
#include "render/dc/ImageDc.h"
#include "render/dc/Region.h"

namespace vellumora::render {
namespace {

using testing::Rgb;
using testing::WhiteImage;

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;
constexpr uint32_t kRedPixel = 0xFF0000;
constexpr uint32_t kBluePixel = 0x0000FF;
constexpr uint32_t kWhitePixel = 0xFFFFFF;

// Draws on a white 200 x 200 image at 100 dpi (one MM_LOENGLISH unit per pixel). `flip` turns a
// y-down coordinate into the y-up one of MM_LOENGLISH.
QImage Draw(int map_mode,
            const std::function<void(Dc&, const std::function<int32_t(int32_t)>&)>& draw) {
  QImage image = WhiteImage(200, 200);
  {
    // The DC lives only inside this block, so it is gone before the image is returned to the
    // caller.
    ImageDc dc(&image);
    dc.SetMapMode(map_mode);
    // In MM_LOENGLISH y grows upward, so the scene's y-down value 20 is passed as -20, which maps
    // to the same device row as 20 does in MM_TEXT.
    std::function<int32_t(int32_t)> y = [map_mode](int32_t v) {
      return map_mode == kMmLoEnglish ? -v : v;
    };
    draw(dc, y);
  }
  return image;
}

// The same shapes given in MM_TEXT and, with y negated, in MM_LOENGLISH cover the same pixels.
TEST(DcShapes, LoEnglishLandsWhereTextModeLandsAfterTheFlip) {
  auto scene = [](Dc& dc, const std::function<int32_t(int32_t)>& y) {
    dc.SelectPen(Pen::Solid(3, 0x000000));
    dc.SelectBrush(Brush::Solid(kRed));
    dc.Rectangle(10, y(20), 110, y(70));
    dc.SelectBrush(Brush::Solid(kBlue));
    dc.Ellipse(120, y(10), 190, y(90));
    const DcPoint triangle[] = {{20, y(100)}, {90, y(110)}, {40, y(180)}};
    dc.Polygon(triangle);
    dc.SelectPen(Pen::Solid(1, 0x00FF00));
    dc.RoundRect(110, y(110), 190, y(190), 30, 20);
    dc.MoveTo(5, y(195));
    dc.LineTo(195, y(150));
    Region region = CreateEllipticRgn(60, y(120), 100, y(160));
    dc.FillRgn(region, Brush::Solid(0x00FFFF));
  };
  QImage text_mode = Draw(kMmText, scene);
  QImage loenglish = Draw(kMmLoEnglish, scene);
  // The whole images must match, so every shape must agree pixel for pixel between the two modes,
  // not only at the probes below.
  EXPECT_EQ(text_mode, loenglish);
  EXPECT_EQ(Rgb(text_mode, 60, 45), kRedPixel);    // inside the rectangle
  EXPECT_EQ(Rgb(text_mode, 155, 50), kBluePixel);  // inside the ellipse
  EXPECT_EQ(Rgb(text_mode, 45, 130), kBluePixel);  // inside the triangle
  // The elliptic region spans 60..100 x 120..160, and (80, 140) is its centre.
  EXPECT_EQ(Rgb(text_mode, 80, 140), 0xFFFF00u);   // the elliptic region
}

// A window origin moves everything by the same logical amount in either mode.
TEST(DcShapes, WindowOriginMovesTheDrawing) {
  QImage plain = Draw(kMmLoEnglish, [](Dc& dc, const auto&) {
    dc.FillRect(util::Rect{30, -40, 80, -90}, Brush::Solid(kRed));
  });
  QImage moved = Draw(kMmLoEnglish, [](Dc& dc, const auto&) {
    // Logical (-10, 15) becomes the device origin. The rectangle's left edge 20 maps to device 20
    // + 10 = 30 and its top -25 maps to 15 + 25 = 40, the same device edges as the plain drawing's
    // 30 and -40.
    dc.SetWindowOrg(-10, 15);  // origin at device (10, 15)
    dc.FillRect(util::Rect{20, -25, 70, -75}, Brush::Solid(kRed));
  });
  EXPECT_EQ(plain, moved);
}

// Rectangles cover [left, right) x [top, bottom) in device pixels; a 1-pixel pen runs on the
// outermost pixels and the brush fills inside it.
TEST(DcShapes, RectangleEdges) {
  QImage image = Draw(kMmText, [](Dc& dc, const auto&) {
    // A width-0 pen still strokes one device pixel: the probes expect blue on x = 10 and x = 109,
    // the outermost columns.
    dc.SelectPen(Pen::Solid(0, kBlue));
    dc.SelectBrush(Brush::Solid(kRed));
    dc.Rectangle(10, 20, 110, 70);
    dc.SelectPen(Pen::Null());
    dc.Rectangle(10, 100, 110, 150);
  });
  // Each probe pairs a device pixel with its expected colour. The right and bottom coordinates
  // (110, 70) are exclusive, so the last painted column is 109 and the last painted row is 69.
  const struct {
    int x, y;
    uint32_t colour;
  } probes[] = {
      {10, 20, kBluePixel},
      {109, 69, kBluePixel},
      {60, 20, kBluePixel},
      {11, 21, kRedPixel},
      {108, 68, kRedPixel},
      {110, 45, kWhitePixel},
      {60, 70, kWhitePixel},
      {9, 45, kWhitePixel},
      // Without a pen the brush alone fills the same pixels.
      {10, 100, kRedPixel},
      {109, 149, kRedPixel},
      {110, 149, kWhitePixel},
      {109, 150, kWhitePixel},
  };
  for (const auto& p : probes) EXPECT_EQ(Rgb(image, p.x, p.y), p.colour) << p.x << "," << p.y;
}

// Pen widths are logical units: at 300 dpi in MM_LOENGLISH a 2-unit pen is 6 pixels wide and
// stays on the rectangle's edge.
TEST(DcShapes, WidePenScalesWithTheMapping) {
  // The third argument sets 300 dpi, so one MM_LOENGLISH unit is 3 pixels.
  QImage image = WhiteImage(300, 300, 300);
  {
    ImageDc dc(&image);
    dc.SetMapMode(kMmLoEnglish);
    dc.SelectPen(Pen::Solid(2, kBlue));
    dc.SelectBrush(Brush::Null());
    // Logical 20 and 80 times 3 give device 60 and 240. The 2-unit pen is 2 x 3 = 6 pixels wide.
    dc.Rectangle(20, -20, 80, -80);  // device 60..240
  }
  int blue_columns = 0;
  // The window from x = 40 to 79 takes in the whole left stroke wherever it sits around x = 60,
  // and the test counts its blue columns.
  for (int x = 40; x < 80; ++x) blue_columns += Rgb(image, x, 150) == kBluePixel;
  EXPECT_EQ(blue_columns, 6);
  EXPECT_EQ(Rgb(image, 60, 150), kBluePixel);
  EXPECT_EQ(Rgb(image, 150, 150), kWhitePixel);  // null brush: inside untouched
}

// The poly fill mode decides whether the middle of a pentagram is inside.
TEST(DcShapes, PolygonFillModes) {
  const DcPoint star[] = {{100, 10}, {155, 180}, {10, 75}, {190, 75}, {45, 180}};
  for (int mode : {kAlternate, kWinding}) {
    QImage image = Draw(kMmText, [&](Dc& dc, const auto&) {
      dc.SelectPen(Pen::Null());
      dc.SelectBrush(Brush::Solid(kRed));
      dc.SetPolyFillMode(mode);
      dc.Polygon(star);
    });
    // The star's centre is wound twice. Winding mode fills it, alternate mode leaves it white, and
    // the star's points are filled in both modes.
    EXPECT_EQ(Rgb(image, 100, 100), mode == kWinding ? kRedPixel : kWhitePixel) << mode;
    EXPECT_EQ(Rgb(image, 100, 40), kRedPixel) << mode;  // a point of the star
  }
}

TEST(DcShapes, LinesAndPolylines) {
  QImage image = Draw(kMmText, [](Dc& dc, const auto&) {
    dc.SelectPen(Pen::Solid(1, kBlue));
    dc.MoveTo(10, 10);
    // LineTo reports success and moves the current position to its end point, as the next check
    // confirms.
    EXPECT_TRUE(dc.LineTo(100, 10));
    EXPECT_EQ(dc.GetCurrentPosition(), (DcPoint{100, 10}));
    const DcPoint zigzag[] = {{10, 50}, {50, 90}, {90, 50}};
    EXPECT_TRUE(dc.Polyline(zigzag));
    // A one-point polyline has no segment, so the call fails.
    EXPECT_FALSE(dc.Polyline(std::span<const DcPoint>(zigzag, 1)));
  });
  EXPECT_EQ(Rgb(image, 50, 10), kBluePixel);
  EXPECT_EQ(Rgb(image, 50, 11), kWhitePixel);
  // (30, 70) lies on the first zigzag segment, from (10, 50) to (50, 90) with slope 1.
  EXPECT_EQ(Rgb(image, 30, 70), kBluePixel);
  EXPECT_EQ(Rgb(image, 50, 60), kWhitePixel);  // a polyline is not closed or filled
}

TEST(DcShapes, EllipseAndRoundRectLeaveTheirCornersEmpty) {
  QImage image = Draw(kMmText, [](Dc& dc, const auto&) {
    dc.SelectPen(Pen::Null());
    dc.SelectBrush(Brush::Solid(kRed));
    dc.Ellipse(10, 10, 90, 60);
    dc.RoundRect(110, 10, 190, 60, 40, 40);
  });
  EXPECT_EQ(Rgb(image, 50, 35), kRedPixel);
  EXPECT_EQ(Rgb(image, 12, 12), kWhitePixel);
  EXPECT_EQ(Rgb(image, 150, 35), kRedPixel);
  EXPECT_EQ(Rgb(image, 111, 11), kWhitePixel);
  // (150, 11) is inside the straight top edge between the 40 x 40 corner ellipses, while (111, 11)
  // falls in the empty corner.
  EXPECT_EQ(Rgb(image, 150, 11), kRedPixel);  // straight edge between the corners
}

// Wraps CombineRgn's output parameter into a return value. Its status result is dropped, so the
// cases check Kind instead.
Region Combined(const Region& a, const Region& b, int mode) {
  Region result;
  CombineRgn(&result, a, b, mode);
  return result;
}

// One region check. `kind` is the expected Region::Kind value, and every `inside` and `outside`
// point is tested both in the filled image and through Contains.
struct RegionCase {
  const char* name;
  std::function<Region()> make;
  int kind;
  std::vector<QPoint> inside;
  std::vector<QPoint> outside;
};

TEST(DcShapes, RegionsFillTheirArea) {
  const DcPoint star[] = {{100, 10}, {155, 180}, {10, 75}, {190, 75}, {45, 180}};
  // The first case passes its corners reversed (110, 70, 10, 20). It must still cover 10..109 x
  // 20..69, so the region sorts its corners.
  const RegionCase cases[] = {
      {"rectangle",
       [] { return CreateRectRgn(110, 70, 10, 20); },
       kSimpleRegion,
       {{10, 20}, {109, 69}},
       {{110, 20}, {10, 70}}},
      {"ellipse",
       [] { return CreateEllipticRgn(10, 10, 110, 60); },
       kComplexRegion,
       {{60, 35}},
       {{12, 12}}},
      {"round rectangle",
       [] { return CreateRoundRectRgn(10, 10, 110, 60, 40, 40); },
       kComplexRegion,
       {{60, 11}, {60, 35}},
       {{11, 11}}},
      {"winding star",
       [&] { return CreatePolygonRgn(star, kWinding); },
       kComplexRegion,
       {{100, 100}, {100, 40}},
       {{20, 20}}},
      {"alternate star",
       [&] { return CreatePolygonRgn(star, kAlternate); },
       kComplexRegion,
       {{100, 40}},
       {{100, 100}}},
      {"two points",
       [&] { return CreatePolygonRgn(std::span(star, 2), kWinding); },
       kNullRegion,
       {},
       {{100, 10}}},
      {"difference makes a ring",
       [] {
         // An outer 10..110 square minus an inner 30..90 square leaves a ring. (60, 60) is in the
         // hole and (15, 15) is on the ring.
         return Combined(CreateRectRgn(10, 10, 110, 110), CreateRectRgn(30, 30, 90, 90), kRgnDiff);
       },
       kComplexRegion,
       {{15, 15}, {95, 60}},
       {{60, 60}}},
      {"xor keeps what only one covers",
       [] {
         return Combined(CreateRectRgn(10, 10, 60, 60), CreateRectRgn(40, 40, 90, 90), kRgnXor);
       },
       kComplexRegion,
       {{20, 20}, {80, 80}},
       {{50, 50}}},
      {"and of disjoint areas is empty",
       [] {
         return Combined(CreateRectRgn(10, 10, 20, 20), CreateRectRgn(30, 30, 40, 40), kRgnAnd);
       },
       kNullRegion,
       {},
       {{15, 15}, {35, 35}}},
      {"or of overlapping rectangles",
       [] {
         return Combined(CreateRectRgn(10, 10, 60, 60), CreateRectRgn(40, 40, 90, 90), kRgnOr);
       },
       kComplexRegion,
       {{20, 20}, {50, 50}, {80, 80}},
       {{80, 20}}},
  };
  for (const RegionCase& c : cases) {
    // Names the failing case in gtest's output, since every case runs through the same assertions.
    SCOPED_TRACE(c.name);
    Region region = c.make();
    EXPECT_EQ(region.Kind(), c.kind);
    QImage image = Draw(
        kMmText, [&](Dc& dc, const auto&) { EXPECT_TRUE(dc.FillRgn(region, Brush::Solid(kRed))); });
    for (QPoint p : c.inside) {
      EXPECT_EQ(Rgb(image, p.x(), p.y()), kRedPixel) << p.x() << "," << p.y();
      EXPECT_TRUE(region.Contains(p.x(), p.y())) << p.x() << "," << p.y();
    }
    for (QPoint p : c.outside) {
      EXPECT_EQ(Rgb(image, p.x(), p.y()), kWhitePixel) << p.x() << "," << p.y();
      EXPECT_FALSE(region.Contains(p.x(), p.y())) << p.x() << "," << p.y();
    }
  }
  Region untouched = CreateRectRgn(0, 0, 5, 5);
  // With mode 9 and two empty regions, CombineRgn reports kRegionError, and the next check shows
  // the destination keeps its old 0..5 box.
  EXPECT_EQ(CombineRgn(&untouched, Region(), Region(), 9), kRegionError);
  EXPECT_EQ(untouched.Box(), (util::Rect{0, 0, 5, 5}));
}

// A frame is width pixels deep along vertical edges and height pixels along horizontal ones,
// inside the region.
TEST(DcShapes, FrameRegionDrawsInsideTheEdge) {
  QImage image = Draw(kMmText, [](Dc& dc, const auto&) {
    Region region = CreateRectRgn(20, 20, 120, 100);
    // Width 3 paints columns 20..22 along the vertical edges, height 5 paints rows 20..24 along
    // the horizontal ones, all inside 20..119 x 20..99.
    EXPECT_TRUE(dc.FrameRgn(region, Brush::Solid(kBlue), 3, 5));
    // A zero width is refused with false, and the first frame stays as it was.
    EXPECT_FALSE(dc.FrameRgn(region, Brush::Solid(kBlue), 0, 5));
  });
  for (int x = 20; x < 23; ++x) EXPECT_EQ(Rgb(image, x, 60), kBluePixel) << x;
  EXPECT_EQ(Rgb(image, 23, 60), kWhitePixel);
  EXPECT_EQ(Rgb(image, 19, 60), kWhitePixel);
  for (int y = 20; y < 25; ++y) EXPECT_EQ(Rgb(image, 70, y), kBluePixel) << y;
  EXPECT_EQ(Rgb(image, 70, 25), kWhitePixel);
  EXPECT_EQ(Rgb(image, 119, 60), kBluePixel);
  EXPECT_EQ(Rgb(image, 70, 99), kBluePixel);
  EXPECT_EQ(Rgb(image, 70, 60), kWhitePixel);
}

TEST(DcShapes, ClipLimitsDrawingUntilRestored) {
  QImage image = Draw(kMmLoEnglish, [](Dc& dc, const auto&) {
    {
      DcSaveGuard guard(dc);
      Region clip = CreateEllipticRgn(0, 0, 100, -100);
      dc.SelectClipRegion(&clip);
      // The clip becomes the ellipse intersected with logical x 50..200, which is the right half
      // of the ellipse at device x 50..100.
      dc.IntersectClipRect(50, 0, 200, -200);  // right half of the ellipse only
      dc.FillRect(util::Rect{0, 0, 200, -200}, Brush::Solid(kRed));
    }
    dc.FillRect(util::Rect{150, -150, 200, -200}, Brush::Solid(kBlue));
  });
  EXPECT_EQ(Rgb(image, 75, 50), kRedPixel);
  EXPECT_EQ(Rgb(image, 25, 50), kWhitePixel);   // left half clipped away
  EXPECT_EQ(Rgb(image, 98, 2), kWhitePixel);    // outside the ellipse
  EXPECT_EQ(Rgb(image, 120, 50), kWhitePixel);  // outside both
  EXPECT_EQ(Rgb(image, 175, 175), kBluePixel);  // no clip after the guard
}

TEST(DcShapes, NullPenAndNullBrushDrawNothing) {
  QImage image = Draw(kMmText, [](Dc& dc, const auto&) {
    dc.SelectPen(Pen::Null());
    dc.SelectBrush(Brush::Null());
    dc.Rectangle(10, 10, 100, 100);
    dc.Ellipse(10, 10, 100, 100);
    const DcPoint triangle[] = {{10, 10}, {100, 10}, {50, 100}};
    dc.Polygon(triangle);
    dc.MoveTo(0, 0);
    dc.LineTo(150, 150);
  });
  // Comparing with a fresh white image shows no pen or brush pixel was touched by any of the four
  // calls.
  EXPECT_EQ(image, WhiteImage(200, 200));
}

}  // namespace
}  // namespace vellumora::render
