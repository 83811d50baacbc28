// The image editor's clip area apart from its window: the corrections of a typed edge, the
// hold inside the bitmap on Apply, and the round trip through the bars.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "editors/image/ClipArea.h"

namespace vellumora::editors {
namespace {

TEST(ClipAreaTest, TypedEdgeIsCorrectedAgainstItsPartnerAndTheBitmap) {
  const double width = 10, height = 5;
  struct Case {
    const char* name;
    ClipEdges typed;
    int edited;
    ClipEdges expected;
  } cases[] = {
      {"left past right", {8, 0, 6, 5}, kClipLeft, {5.75, 0, 6, 5}},
      {"left below zero", {-2, 0, 6, 5}, kClipLeft, {0, 0, 6, 5}},
      {"right before left", {4, 0, 3, 5}, kClipRight, {4, 0, 4.25, 5}},
      {"right past the width", {4, 0, 12, 5}, kClipRight, {4, 0, 10, 5}},
      {"top past bottom", {0, 4, 10, 2}, kClipTop, {0, 1.75, 10, 2}},
      {"bottom past the height", {0, 1, 10, 9}, kClipBottom, {0, 1, 10, 5}},
      {"only the edited edge moves", {-1, -1, 20, 20}, kClipRight, {-1, -1, 10, 20}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CorrectClipEdge(c.typed, c.edited, width, height), c.expected) << c.name;
}

TEST(ClipAreaTest, ApplyHoldsEveryEdgeInsideTheBitmap) {
  EXPECT_EQ(ClampClipToBitmap({-3, -1, 50, 40}, 10, 5), (ClipEdges{0, 0, 10, 5}));
  // The record's "whole bitmap" (right and bottom of -1) becomes the bitmap's own edges.
  EXPECT_EQ(ClampClipToBitmap({0, 0, -1, -1}, 10, 5), (ClipEdges{0, 0, 10, 5}));
  EXPECT_EQ(ClampClipToBitmap({9.9, 4.9, 10, 5}, 10, 5), (ClipEdges{9.75, 4.75, 10, 5}));
}

TEST(ClipAreaTest, PixelsSurviveTheTripThroughTwoDecimalMillimetres) {
  // Shown with two decimals, an edge must still give back its own pixel: truncation lost the
  // last column of a 3-pixel bitmap (0.76 mm is 2.99 pixels).
  for (int32_t pixels : {1, 2, 3, 7, 99, 101, 333, 1001}) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", PixelsToMm(pixels));
    EXPECT_EQ(MmToNearestPixel(std::atof(text)), pixels) << text;
  }
}

TEST(ClipAreaTest, BarsFollowTheClipAndStayOnTheirSides) {
  // A 200 x 100 pixel bitmap shown at half size from (10, 20).
  const double scale = 0.5;
  const ClipEdges whole{0, 0, PixelsToMm(200), PixelsToMm(100)};
  const util::Rect bars = ClipToBarPositions(whole, scale, 10, 20);
  EXPECT_EQ(bars, (util::Rect{10, 20, 110, 70}));
  const ClipEdges back = BarPositionsToClip(bars, scale, 10, 20);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], whole[i], 1e-9) << i;

  const util::Rect image{10, 20, 110, 70};
  EXPECT_EQ(KeepBarsInside({0, 0, 500, 500}, image), image);
  // A left bar dragged past the right one stops a pixel short of it.
  EXPECT_EQ(KeepBarsInside({90, 30, 60, 50}, image), (util::Rect{59, 30, 60, 50}));
  EXPECT_EQ(KeepBarsInside({20, 69, 60, 40}, image), (util::Rect{20, 39, 60, 40}));
}

}  // namespace
}  // namespace vellumora::editors
