/*
 * Tests the unit helpers: millimetre and hundredth-of-an-inch conversions, half-up rounding,
 * colour hex texts, padded number formatting, blank-text checks, and the rectangle fitting and
 * centering in Geometry. ExpectConversions holds the conversion table so that the same cases run
 * once normally and once under a decimal-comma locale.
 */
#include "util/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/ScopedLocale.h"
#include "util/Geometry.h"

namespace vellumora::util {
namespace {

void ExpectConversions() {
  struct Case {
    double mm;
    int32_t expected;
  };
  // Results truncate toward zero: 66.67 mm is 262.48 hundredths and gives 262, -1 mm is -3.94 and
  // gives -3, and 210 mm is 826.77 and gives 826.
  const Case cases[] = {
      {25.4, 100}, {66.67, 262}, {-1, -3},      {0, 0},        {4.76, 18}, {12.7, 50},
      {3.17, 12},  {50.8, 200},  {254.0, 1000}, {-25.4, -100}, {0.254, 0},  // 0.99999... after the
                                                                            // two multiplications:
                                                                            // truncation keeps 0
      {2.54, 10},  {210.0, 826}, {297.0, 1169},
  };
  for (const Case& c : cases) EXPECT_EQ(MmToHundredthsInch(c.mm), c.expected) << c.mm;
}

TEST(Units, MillimetresToHundredthsTruncateOnExactEdges) { ExpectConversions(); }

// The conversion is arithmetic only; it must not change under a decimal-comma locale.
TEST(Units, ConversionsIgnoreTheLocale) {
  testing::ScopedDecimalCommaLocale comma;
  // The test is skipped rather than failed on systems without such a locale.
  if (!comma.Available()) GTEST_SKIP() << "no decimal-comma locale installed";
  ExpectConversions();
  // Even under the comma locale, the output keeps a decimal point.
  EXPECT_EQ(FormatPadded(3.14159, "%.2f", 8), "    3.14");
  EXPECT_EQ(FormatDoubleC("%4.2f", 25.4), "25.40");
}

TEST(Units, ValuesOutsideTheIntegerRangeDoNotWrap) {
  // NaN gives 0, and values beyond int32 clamp to its limits instead of wrapping.
  EXPECT_EQ(MmToHundredthsInch(std::nan("")), 0);
  EXPECT_EQ(MmToHundredthsInch(1e300), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(MmToHundredthsInch(-1e300), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(RoundHalfUp(std::nan("")), 0);
}

TEST(Units, HundredthsToMillimetres) {
  EXPECT_DOUBLE_EQ(HundredthsInchToMm(100), 25.4);
  EXPECT_DOUBLE_EQ(HundredthsInchToMm(-50), -12.7);
  EXPECT_EQ(HundredthsInchToMm(0), 0.0);
}

TEST(Units, RoundHalfUpRoundsOnlyAboveOneHalf) {
  struct Case {
    double x;
    int32_t expected;
  };
  // Exactly .5 stays down (2.5 gives 2) while 2.51 gives 3; negatives move toward zero, so -2.7
  // gives -2 and -0.5 gives 0.
  const Case cases[] = {{2.5, 2}, {2.51, 3}, {2.49, 2}, {0, 0}, {7, 7}, {-2.7, -2}, {-0.5, 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfUp(c.x), c.expected) << c.x;
}

TEST(Units, ColourTexts) {
  // The text is in RRGGBB order while the ColorRef keeps red in its low byte, so FF0000 becomes
  // 0x0000FF.
  EXPECT_EQ(HexToColor("FF0000"), 0x0000FFu);
  EXPECT_EQ(ColorToHex(0x0000FF), "FF0000");
  EXPECT_EQ(ColorToHex(0xE0FFFF), "FFFFE0");
  EXPECT_EQ(HexToColor("ffffe0"), 0xE0FFFFu);
  // Non-hex and empty texts both give 0.
  EXPECT_EQ(HexToColor("not hex"), 0u);
  EXPECT_EQ(HexToColor(""), 0u);
  for (ColorRef color : {0x000000u, 0x123456u, 0xFFFFFFu, 0x800000u}) {
    EXPECT_EQ(HexToColor(ColorToHex(color)), color);
  }
}

TEST(Units, FormatPaddedRightAligns) {
  EXPECT_EQ(FormatPadded(3.14159, "%.2f", 8), "    3.14");
  EXPECT_EQ(FormatPadded(-12.5, "%4.2f", 3), "-12.50");  // wider than the field: not cut
  EXPECT_EQ(FormatPadded(1.0, "%.0f", 0), "1");
}

TEST(Units, BlankTexts) {
  struct Case {
    const char* text;
    bool blank;
  };
  // Space, tab, CR and LF count as blank; vertical tab and form feed do not.
  const Case cases[] = {{"", true},    {" \t\r\n", true}, {"  x ", false},
                        {"\v", false}, {"\f", false},     {"0", false}};
  for (const Case& c : cases) EXPECT_EQ(IsBlankText(c.text), c.blank) << "[" << c.text << "]";
}

TEST(Geometry, FitScaleNeverEnlarges) {
  struct Case {
    int32_t width, height;
    Rect rect;
    double expected;
  };
  // The scale is the smaller of the two side ratios, capped at 1: 100 x 50 into 200 x 10 gives
  // min(2, 0.2) = 0.2.
  const Case cases[] = {
      {100, 50, {0, 0, 50, 50}, 0.5},  {100, 50, {0, 0, 200, 10}, 0.2},
      {10, 10, {0, 0, 500, 500}, 1.0}, {0, 10, {0, 0, 100, 5}, 0.5},  // a zero side limits nothing
      {0, 0, {0, 0, 100, 5}, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(FitScale(c.width, c.height, c.rect), c.expected);
  }
}

TEST(Geometry, CenterScaledRectUsesIntegerHalves) {
  // Halved to 50 x 25; left = (0 + 101 - 50) / 2 = 25 and top = (0 + 100 - 25) / 2 = 37.
  EXPECT_EQ(CenterScaledRect(0.5, 100, 50, {0, 0, 101, 100}), (Rect{25, 37, 75, 62}));
  // Truncated sizes: 33 x 0.5 = 16.5 -> 16; (10 + 21 - 16) / 2 = 7.
  EXPECT_EQ(CenterScaledRect(0.5, 33, 33, {10, 10, 21, 21}), (Rect{7, 7, 23, 23}));
  // Negative sums halve toward zero, as C division does.
  EXPECT_EQ(CenterScaledRect(1.0, 5, 5, {-10, -10, 0, 0}), (Rect{-7, -7, -2, -2}));
}

TEST(Geometry, ScaleRectMmToHundredths) {
  EXPECT_EQ(ScaleRectMmToHundredthsInch(0, 0, 25.4, 12.7, 1.0), (Rect{0, 0, 100, 50}));
  // Coordinates are scaled before conversion: 2 mm x 2 = 4 mm is 15.7 hundredths, kept as 15, and
  // -2 mm is -7.87, kept as -7.
  EXPECT_EQ(ScaleRectMmToHundredthsInch(-1, 1, 2, 3, 2.0), (Rect{-7, 7, 15, 23}));
}

}  // namespace
}  // namespace vellumora::util
