// Border rings, label shapes and background regions, checked call by call on the recording
// device context in both y directions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Bkgnd.h"
#include "model/Border.h"
#include "render/dc/RecordingDc.h"
#include "render/drawing/BorderDrawing.h"
#include "render/drawing/LabelShapes.h"

namespace vellumora::render {
namespace {

model::Border UsedBorder(int32_t shape, int16_t thickness, int16_t gap, int16_t count) {
  model::Border border;
  border.used = 1;
  border.shape = shape;
  border.thickness = thickness;
  border.gap = gap;
  border.count = count;
  return border;
}

std::vector<std::string> Drawn(const model::Border& border, util::Rect rect, bool y_up) {
  RecordingDc dc;
  DrawBorder(dc, rect.left, rect.top, rect.right, rect.bottom, border, y_up);
  return dc.CallStrings();
}

// The same rectangle with the y axis down and with it up (top and bottom negated).
constexpr util::Rect kDown{0, 0, 100, 50};
constexpr util::Rect kUp{0, 0, 100, -50};

TEST(DrawBorder, PenInsetKeepsTheStrokeInside) {
  struct Case {
    int16_t thickness;
    bool y_up;
    std::string expected;
  };
  const Case cases[] = {
      {1, false, "Rectangle(0,0,100,50)"}, {1, true, "Rectangle(0,0,100,-50)"},
      {4, false, "Rectangle(1,1,98,48)"},  {4, true, "Rectangle(1,-1,98,-48)"},
      {5, false, "Rectangle(2,2,98,48)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "thickness " << c.thickness << " y_up " << c.y_up);
    EXPECT_EQ(Drawn(UsedBorder(model::Border::kShapeRectangle, c.thickness, 1, 1),
                    c.y_up ? kUp : kDown, c.y_up),
              std::vector<std::string>{c.expected});
  }
}

TEST(DrawBorder, RingsOfEveryShapeStepInByThicknessPlusGap) {
  struct Case {
    int32_t shape;
    bool y_up;
    std::vector<std::string> expected;
  };
  // Thickness 2, gap 3, three rings: insets 0, 5 and 10 from the pen-adjusted (0,0,99,49).
  const std::vector<Case> cases = {
      {model::Border::kShapeRectangle,
       false,
       {"Rectangle(0,0,99,49)", "Rectangle(5,5,94,44)", "Rectangle(10,10,89,39)"}},
      {model::Border::kShapeRectangle,
       true,
       {"Rectangle(0,0,99,-49)", "Rectangle(5,-5,94,-44)", "Rectangle(10,-10,89,-39)"}},
      {model::Border::kShapeEllipse,
       false,
       {"Ellipse(0,0,99,49)", "Ellipse(5,5,94,44)", "Ellipse(10,10,89,39)"}},
      // Corners of 3 mm (11 units) shrink with the ring: 2 x trunc(11 x ring / outer).
      {model::Border::kShapeCornerEllipse,
       false,
       {"RoundRect(0,0,99,49,22,22)", "RoundRect(5,5,94,44,18,16)",
        "RoundRect(10,10,89,39,16,12)"}},
      {model::Border::kShapeCornerEllipse,
       true,
       {"RoundRect(0,0,99,-49,22,22)", "RoundRect(5,-5,94,-44,18,16)",
        "RoundRect(10,-10,89,-39,16,12)"}},
      // Each diamond edge moves in by the inset: sx = g x d / h, sy = g x d / w. Its corners
      // lie on (0,0,98,48), the pixels the rectangle's outline runs along, not beyond them.
      {model::Border::kShapeDiamond,
       false,
       {"Polygon(0,24,49,0,98,24,49,48)", "Polygon(11,24,49,5,86,24,49,42)",
        "Polygon(22,24,49,11,75,24,49,36)"}},
      {model::Border::kShapeDiamond,
       true,
       {"Polygon(0,-24,49,0,98,-24,49,-48)", "Polygon(11,-24,49,-5,86,-24,49,-42)",
        "Polygon(22,-24,49,-11,75,-24,49,-36)"}},
      // No corner cut: the plain rectangle, on the same pixels as the diamond.
      {model::Border::kShapeCornerSlash,
       false,
       {"Polygon(0,0,98,0,98,48,0,48,0,0)", "Polygon(5,5,93,5,93,43,5,43,5,5)",
        "Polygon(10,10,88,10,88,38,10,38,10,10)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shape " << c.shape << " y_up " << c.y_up);
    EXPECT_EQ(Drawn(UsedBorder(c.shape, 2, 3, 3), c.y_up ? kUp : kDown, c.y_up), c.expected);
  }
}

TEST(DrawBorder, RingsStopAtTheFirstEmptyOne) {
  // 40 x 30, rings 10 apart: the third ring (inset 20) would have no width left.
  RecordingDc dc;
  DrawBorder(dc, 0, 0, 40, 30, UsedBorder(model::Border::kShapeRectangle, 1, 9, 10), false);
  EXPECT_EQ(dc.CallStrings(),
            (std::vector<std::string>{"Rectangle(0,0,40,30)", "Rectangle(10,10,30,20)"}));

  // A diamond vanishes before its rectangle does: in 100 x 100 the inset-40 ring has room in
  // the rectangle (100 > 80) but none in the diamond (inradius 35).
  dc.Clear();
  DrawBorder(dc, 0, 0, 100, 100, UsedBorder(model::Border::kShapeDiamond, 1, 39, 5), false);
  EXPECT_EQ(dc.CallsNamed("Polygon").size(), 1u);

  // The same for every other shape, in both directions: never a ring past the middle.
  for (int32_t shape : {model::Border::kShapeEllipse, model::Border::kShapeCornerEllipse,
                        model::Border::kShapeCornerSlash}) {
    for (bool y_up : {false, true}) {
      RecordingDc ring_dc;
      model::Border border = UsedBorder(shape, 1, 9, 30000);
      border.slash[0] = 1;
      DrawBorder(ring_dc, 0, 0, 40, y_up ? -30 : 30, border, y_up);
      EXPECT_EQ(ring_dc.Calls().size(), 2u) << "shape " << shape;
    }
  }
}

TEST(DrawBorder, DrawsNothingWithoutUseThicknessOrRings) {
  model::Border unused = UsedBorder(model::Border::kShapeRectangle, 1, 1, 1);
  unused.used = 0;
  const model::Border cases[] = {
      unused,
      UsedBorder(model::Border::kShapeRectangle, 0, 1, 1),
      UsedBorder(model::Border::kShapeRectangle, -3, 1, 1),
      UsedBorder(model::Border::kShapeRectangle, 1, 1, 0),
      UsedBorder(model::Border::kShapeRectangle, 1, 1, -2),
      UsedBorder(7, 1, 1, 1),  // no such shape
  };
  for (const model::Border& border : cases) EXPECT_TRUE(Drawn(border, kDown, false).empty());
}

TEST(DrawBorder, UserPolygonIsDrawnOnceOverTheRectangle) {
  model::Border border = UsedBorder(model::Border::kShapeUserPolygon, 1, 1, 5);
  border.point_count = 3;
  border.points[0] = {0, 0};
  border.points[1] = {65535, 0};
  border.points[2] = {32768, 65535};
  EXPECT_EQ(Drawn(border, kDown, false), std::vector<std::string>{"Polygon(0,0,100,0,50,50)"});
  EXPECT_EQ(Drawn(border, kUp, true), std::vector<std::string>{"Polygon(0,0,100,0,50,-50)"});

  border.point_count = 2;
  EXPECT_TRUE(Drawn(border, kDown, false).empty());

  // A count beyond the record's 1024 points uses the points there are.
  border.point_count = 5000;
  RecordingDc dc;
  DrawBorder(dc, 0, 0, 100, 50, border, false);
  ASSERT_EQ(dc.Calls().size(), 1u);
  EXPECT_EQ(dc.Calls()[0].args.size(), 2u * model::Border::kMaxPoints);
}

TEST(DrawBorder, UsesItsOwnPenAndPutsThePreviousBack) {
  RecordingDc dc;
  dc.SelectPen(Pen::Solid(7, 0x123456));
  dc.SelectBrush(Brush::Solid(0x00FF00));
  model::Border border = UsedBorder(model::Border::kShapeRectangle, 3, 1, 1);
  border.color = 0x0000FF;
  DrawBorder(dc, 0, 0, 100, 50, border, false);
  ASSERT_EQ(dc.Calls().size(), 1u);
  EXPECT_EQ(dc.Calls()[0].pen, Pen::Solid(3, 0x0000FF));
  EXPECT_TRUE(dc.Calls()[0].brush.IsNull());
  EXPECT_EQ(dc.CurrentPen(), Pen::Solid(7, 0x123456));
  EXPECT_EQ(dc.CurrentBrush(), Brush::Solid(0x00FF00));
}

TEST(DrawBorder, FalseBorderIsOneRectangleRingOfTheOptions) {
  const model::Border frame = FalseBorderRecord(2, 0x00FF00);
  RecordingDc dc;
  DrawBorder(dc, 10, 20, 110, 70, frame, false);
  ASSERT_EQ(dc.Calls().size(), 1u);
  EXPECT_EQ(dc.Calls()[0].ToString(), "Rectangle(10,20,109,69)");
  EXPECT_EQ(dc.Calls()[0].pen, Pen::Solid(2, 0x00FF00));
}

TEST(LabelShapes, DiamondPointsMoveEachEdgeInward) {
  EXPECT_EQ(DiamondPoints(0, 0, 100, 50, 0, false),
            (std::vector<DcPoint>{{0, 25}, {50, 0}, {100, 25}, {50, 50}}));
  EXPECT_EQ(DiamondPoints(0, 0, 100, 50, 5, false),
            (std::vector<DcPoint>{{11, 25}, {50, 5}, {88, 25}, {50, 44}}));
  EXPECT_EQ(DiamondPoints(0, 0, 100, -50, 5, true),
            (std::vector<DcPoint>{{11, -25}, {50, -5}, {88, -25}, {50, -44}}));
  EXPECT_TRUE(DiamondPoints(0, 0, 100, 50, 25, false).empty());
  EXPECT_TRUE(DiamondPoints(0, 0, 0, 50, 0, false).empty());
}

TEST(LabelShapes, CornerSlashCutsTheMarkedCorners) {
  model::Border border;  // 3 mm corners: 11 units
  const util::Rect rect{0, 0, 100, 50};
  EXPECT_EQ(CornerSlashPoints(rect, border, 0, false),
            (std::vector<DcPoint>{{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}));

  border.slash[model::Border::kTopLeft] = 1;
  EXPECT_EQ(CornerSlashPoints(rect, border, 0, false),
            (std::vector<DcPoint>{{11, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 11}}));

  for (uint8_t& slash : border.slash) slash = 1;
  EXPECT_EQ(CornerSlashPoints(rect, border, 0, false),
            (std::vector<DcPoint>{
                {11, 0}, {89, 0}, {100, 11}, {100, 39}, {89, 50}, {11, 50}, {0, 39}, {0, 11}}));
  EXPECT_EQ(
      CornerSlashPoints(util::Rect{0, 0, 100, -50}, border, 0, true),
      (std::vector<DcPoint>{
          {11, 0}, {89, 0}, {100, -11}, {100, -39}, {89, -50}, {11, -50}, {0, -39}, {0, -11}}));
  // The slash shortens as the ring moves in (l = sqrt(2) x 11 - 22 per unit over 11).
  EXPECT_EQ(CornerSlashPoints(util::Rect{0, 0, 200, 200}, border, 5, false)[0], (DcPoint{13, 5}));
  // Far in it would turn inside out: it stops at no cut at all.
  EXPECT_EQ(CornerSlashPoints(util::Rect{0, 0, 200, 200}, border, 40, false)[0], (DcPoint{40, 40}));
}

TEST(LabelShapes, CornerSlashSurvivesAZeroCorner) {
  model::Border border;
  border.corner_width = 0;
  border.slash[model::Border::kTopLeft] = 1;
  const std::vector<DcPoint> points =
      CornerSlashPoints(util::Rect{0, 0, 100, 50}, border, 5, false);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points.front(), (DcPoint{5, 5}));
  EXPECT_EQ(points.back(), (DcPoint{5, 16}));
}

TEST(LabelShapes, LabelRectsFollowTheAdjustmentsInBothDirections) {
  model::Place place;  // 66.67 x 25.4 mm: 262 x 100
  model::Border border;
  border.adjust_left = 1;
  border.adjust_top = 2;
  border.adjust_right = 3;
  border.adjust_bottom = 4;
  LabelRects down = ComputeLabelRects(10, 20, place, border, false);
  EXPECT_EQ(down.outer, (util::Rect{10, 20, 272, 120}));
  EXPECT_EQ(down.inner, (util::Rect{11, 22, 269, 116}));
  LabelRects up = ComputeLabelRects(10, -20, place, border, true);
  EXPECT_EQ(up.outer, (util::Rect{10, -20, 272, -120}));
  EXPECT_EQ(up.inner, (util::Rect{11, -22, 269, -116}));
}

TEST(LabelShapes, BackgroundFillsInsideTheChosenRing) {
  model::Border border = UsedBorder(model::Border::kShapeRectangle, 2, 3, 3);
  model::Bkgnd bkgnd;
  struct Case {
    int16_t ring_limit;
    uint8_t last_gap;
    util::Rect box;
  };
  const Case cases[] = {
      {10000, 1, {13, 13, 87, 37}},  // inside the innermost ring, plus its gap: 2 x 5 + 3
      {10000, 0, {10, 10, 90, 40}}, {1, 1, {5, 5, 95, 45}},  // not the last ring: no extra gap
      {0, 0, {0, 0, 100, 50}},      {-4, 0, {0, 0, 100, 50}},
  };
  for (const Case& c : cases) {
    bkgnd.ring_limit = c.ring_limit;
    bkgnd.include_last_gap = c.last_gap;
    std::optional<Region> region = MakeBackgroundRegion(border, bkgnd, kDown, 11, 11, false);
    ASSERT_TRUE(region) << c.ring_limit;
    EXPECT_EQ(region->Box(), c.box) << c.ring_limit;
    std::optional<Region> up = MakeBackgroundRegion(border, bkgnd, kUp, 11, 11, true);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->Box(), (util::Rect{c.box.left, -c.box.bottom, c.box.right, -c.box.top}));
  }
  // No rings, no background, even though a background may be used.
  border.count = 0;
  EXPECT_FALSE(MakeBackgroundRegion(border, bkgnd, kDown, 11, 11, false));
}

TEST(LabelShapes, ShapeRegionsVanishWithTheirRectangle) {
  model::Border border;
  for (int32_t shape :
       {model::Border::kShapeRectangle, model::Border::kShapeEllipse, model::Border::kShapeDiamond,
        model::Border::kShapeCornerEllipse, model::Border::kShapeCornerSlash}) {
    border.shape = shape;
    EXPECT_TRUE(MakeShapeRegion(border, kDown, 11, 11, 0, false)) << shape;
    EXPECT_TRUE(MakeShapeRegion(border, kUp, 11, 11, 0, true)) << shape;
    EXPECT_FALSE(MakeShapeRegion(border, kDown, 11, 11, 25, false)) << shape;
    EXPECT_FALSE(MakeShapeRegion(border, kUp, 11, 11, 25, true)) << shape;
  }
  border.shape = model::Border::kShapeUserPolygon;
  border.point_count = 2;
  EXPECT_FALSE(MakeShapeRegion(border, kDown, 11, 11, 0, false));
  border.shape = 9;
  EXPECT_FALSE(MakeShapeRegion(border, kDown, 11, 11, 0, false));
}

}  // namespace
}  // namespace vellumora::render
