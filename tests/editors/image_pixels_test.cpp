// The image editor's arithmetic apart from its window: the colour under a picked pixel for
// every bitmap layout, and the clip area's corrections and its round trip through the bars.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "editors/image/ClipArea.h"
#include "editors/image/PixelColor.h"
#include "support/BmpFixture.h"
#include "util/Dib.h"

namespace vellumora::editors {
namespace {

using testing::BmpFields;
using testing::MakeBmp;

struct PixelCase {
  const char* name;
  BmpFields fields;
  // The byte at (stored line, byte offset); everything else is 0.
  int line;
  int byte;
  uint8_t value;
  int x;
  int y;  // from the top
  std::optional<util::ColorRef> expected;
  // A second byte, for pixels that span two.
  int byte2 = -1;
  uint8_t value2 = 0;
};

BmpFields Fields(int width, int height, uint16_t bits, uint32_t clr_used = 0, bool masks = false) {
  BmpFields fields;
  fields.width = width;
  fields.height = height;
  fields.bit_count = bits;
  fields.clr_used = clr_used;
  fields.masks = masks;
  fields.compression = masks ? 3 : 0;
  return fields;
}

TEST(PixelColorTest, ReadsEveryLayoutTheBitmapChecksAccept) {
  // The fixture's palettes are grey ramps: entry i of n is i * 255 / (n - 1).
  const PixelCase cases[] = {
      // 1 bit, odd width, bottom-up: the top row is the last stored line; x = 8 is bit 7 of
      // byte 1.
      {"1-bit top row, ninth pixel", Fields(9, 2, 1), 1, 1, 0x80, 8, 0, 0xFFFFFF},
      {"1-bit bottom row stays black", Fields(9, 2, 1), 1, 1, 0x80, 8, 1, 0x000000},
      {"1-bit neighbour stays black", Fields(9, 2, 1), 1, 1, 0x80, 7, 0, 0x000000},
      // 4 bits, top-down: x = 1 is the low nibble of byte 0.
      {"4-bit low nibble, top-down", Fields(3, -2, 4), 0, 0, 0x05, 1, 0, 0x555555},
      {"4-bit high nibble, top-down", Fields(3, -2, 4), 0, 0, 0x50, 0, 0, 0x555555},
      {"8-bit odd width, bottom-up", Fields(5, 3, 8), 2, 4, 200, 4, 0, 0xC8C8C8},
      {"8-bit index beyond the table", Fields(5, 3, 8, 2), 2, 4, 7, 4, 0, std::nullopt},
      // 16 bits 5-5-5: red all on is 0x7C00 (bytes 00 7C), scaled to 255.
      {"16-bit 5-5-5 red", Fields(3, 1, 16), 0, 5, 0x7C, 2, 0, 0x0000FF, 4, 0x00},
      {"16-bit 5-5-5 blue 16 of 31", Fields(3, 1, 16), 0, 0, 0x10, 0, 0, 0x840000},
      // Bit fields 5-6-5 (the fixture's masks): green all on is 0x07E0.
      {"16-bit 5-6-5 green", Fields(3, 1, 16, 0, true), 0, 0, 0xE0, 0, 0, 0x00FF00, 1, 0x07},
      // 24 bits with a padded row: blue, green, red bytes of x = 2 at bytes 6..8 (a COLORREF
      // holds red in its low byte).
      {"24-bit odd width", Fields(3, 2, 24), 0, 6, 0x10, 2, 1, 0x100030, 8, 0x30},
      {"32-bit blue, green, red, unused", Fields(2, 1, 32), 0, 4, 0x40, 1, 0, 0x400000, 7, 0xFF},
      {"outside the bitmap", Fields(3, 2, 24), 0, 0, 0, 3, 0, std::nullopt},
      {"above the top", Fields(3, 2, 24), 0, 0, 0, 0, -1, std::nullopt},
  };
  for (const PixelCase& c : cases) {
    const std::string bytes = MakeBmp(c.fields, [&c](int line, int byte) -> uint8_t {
      if (line != c.line) return 0;
      if (byte == c.byte) return c.value;
      if (byte == c.byte2) return c.value2;
      return 0;
    });
    util::Dib dib;
    ASSERT_TRUE(dib.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        << c.name;
    EXPECT_EQ(PixelColorAt(dib, c.x, c.y), c.expected) << c.name;
  }
}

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
