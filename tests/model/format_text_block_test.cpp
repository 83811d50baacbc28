// Measuring and placing one Format label's text block, with a measurer of fixed advances.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/Align.h"
#include "model/CrtRandom.h"
#include "model/FormatRowArray.h"
#include "model/FormatTextBlock.h"
#include "model/TextMeasurer.h"

namespace vellumora::model {
namespace {

// 10 drawing units a byte, lines 20 high.
class FixedAdvance : public TextMeasurer {
 public:
  // Each byte advances 10 units and each line is 20 high. A unit is 0.254 mm, as 94 units = 23.876
  // mm shows below, so the 3 mm default gap, 11.81 units, comes out as 11.
  TextExtent Measure(std::string_view line) override {
    return {static_cast<int32_t>(line.size()) * 10, 20};
  }
};

// Default gaps are 3 mm, 11 drawing units; the fifth cell's is 0.
constexpr int32_t kGap = 11;

// The second cells hold one byte each, so where they start shows where the first column ends.
FormatRowArray TwoRows(const char* first, const char* second, bool lead_first, bool lead_second) {
  FormatRowArray grid;
  grid.AddRow();
  grid.AddRow();
  grid.GetCell(0, 0)->text = first;
  grid.GetCell(1, 0)->text = second;
  grid.GetCell(0, 1)->text = "x";
  grid.GetCell(1, 1)->text = "y";
  grid.GetCell(0, 0)->leading = lead_first;
  grid.GetCell(1, 0)->leading = lead_second;
  return grid;
}

TEST(FormatTextBlockMeasure, LeadingColumnsEndTogetherInTheMarkedRows) {
  struct Case {
    const char* what;
    bool lead_first, lead_second;
    int32_t second_column_starts[2];
  };
  // With both first cells leading, the second column starts in each row after the widest of them,
  // "abcd" at 40, plus the gap. Unmarked, each row uses its own first cell: 20 + 11 and 40 + 11. A
  // row marked alone has nothing to line up with and keeps 20 + 11.
  const Case cases[] = {
      {"both marked", true, true, {40 + kGap, 40 + kGap}},
      {"none marked", false, false, {20 + kGap, 40 + kGap}},
      {"short row marked alone", true, false, {20 + kGap, 40 + kGap}},
  };
  for (const Case& c : cases) {
    FixedAdvance measurer;
    CrtRandom random;
    FormatTextBlock block;
    block.MeasureRows(measurer, TwoRows("ab", "abcd", c.lead_first, c.lead_second), 0, random);
    ASSERT_EQ(block.Rows().size(), 2u) << c.what;
    for (int r = 0; r < 2; ++r) {
      const FormatTextCell& cell = block.Rows()[r][1];
      EXPECT_EQ(cell.left, c.second_column_starts[r]) << c.what << " row " << r;
      // A cell spans its text, 10 for one byte, plus its gap.
      EXPECT_EQ(cell.right, cell.left + 10 + kGap) << c.what << " row " << r;
    }
    // Three empty cells with their gaps follow; the last has none.
    EXPECT_EQ(block.Width(), 40 + kGap + 10 + kGap + 2 * kGap) << c.what;
  }
}

TEST(FormatTextBlockMeasure, DrawsRowByRowThenCellByCell) {
  FormatRowArray grid;
  grid.AddRow();
  grid.AddRow();
  // Three random-number cells with min = max = 1: one digit each, no value spent on the length.
  for (auto [row, column] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
    grid.GetCell(row, column)->kind = FormatCell::kRandomNumber;
    grid.GetCell(row, column)->text = "1~1=0";
  }
  FixedAdvance measurer;
  CrtRandom random;  // 41, 18467, 6334: one leading digit each
  FormatTextBlock block;
  block.MeasureRows(measurer, grid, 0, random);
  // Draws go across row 0 first, then to row 1: 41, 18467 and 6334 give 4, 1 and 6.
  EXPECT_EQ(block.Rows()[0][0].Text(), "4");
  EXPECT_EQ(block.Rows()[0][1].Text(), "1");
  EXPECT_EQ(block.Rows()[1][0].Text(), "6");
  EXPECT_EQ(block.Rows()[0][0].width, 10);
  // An empty cell's text measures 0 wide.
  EXPECT_EQ(block.Rows()[1][2].width, 0);
}

TEST(FormatTextBlockPlace, AlignmentModesAndMargins) {
  Align align;
  align.line_gap = 1.0;           // 3 drawing units
  align.horizontal_margin = 2.0;  // 7
  align.vertical_margin = 2.0;    // 7
  const int32_t label_width = 262, label_height = 100;
  // 40 + 11 for the leading cell, 10 for the second cell, and the gaps of cells 1 to 3: 94.
  const int32_t width = 40 + kGap + 10 + 3 * kGap;
  // Each line is 20 + 3 = 23 high and the gap after the last line is not counted: 2 × 23 - 3 = 43.
  const int32_t height = 2 * 23 - 3;
  struct Case {
    uint8_t horizontal, vertical;
    int32_t left, top;
  };
  // Left and right keep the 7-unit margin from their edge: 7 and 262 - 94 - 7 = 161. Centred modes
  // ignore it: (262 - 94) / 2 = 84 and (100 - 43) / 2 = 28 in integer division. Bottom gives 100 -
  // 43 - 7 = 50; the unknown vertical value 9 places like middle, and kCenterRight places like
  // kCenter.
  const Case cases[] = {
      {Align::kLeft, Align::kTop, 7, 7},
      {Align::kCenterLeft, Align::kMiddle, (label_width - width) / 2, (label_height - height) / 2},
      {Align::kCenter, Align::kBottom, (label_width - width) / 2, label_height - height - 7},
      {Align::kCenterRight, 9, (label_width - width) / 2, (label_height - height) / 2},
      {Align::kRight, Align::kTop, label_width - width - 7, 7},
  };
  for (const Case& c : cases) {
    align.horizontal = c.horizontal;
    align.vertical = c.vertical;
    FixedAdvance measurer;
    CrtRandom random;
    FormatTextBlock block;
    block.MeasureRows(measurer, TwoRows("ab", "abcd", true, true), 0, random);
    block.Place(measurer, align, label_width, label_height);
    EXPECT_EQ(block.LineHeight(), 23);
    EXPECT_EQ(block.Height(), height);
    EXPECT_EQ(block.Left(), c.left) << int(c.horizontal);
    EXPECT_EQ(block.Top(), c.top) << int(c.vertical);
    // The rectangle runs from the block's left and top by its width and height.
    EXPECT_EQ(block.GetRect(), (util::Rect{c.left, c.top, c.left + width, c.top + height}));
  }
}

TEST(FormatLabelItemOverflow, FlagsCompareTheBlockWithTheLabelInMillimetres) {
  // The block is 94 x 43 drawing units (23.876 x 10.922 mm).
  struct Case {
    const char* what;
    int32_t label_width, label_height;
    double allowance;
    bool wider, taller, wider_with_border, taller_with_border;
  };
  // The label is 262 × 100 units, 66.548 × 25.4 mm. Its height leaves 25.4 - 10.922 = 14.478 mm
  // over the block, so an allowance of 14.5 sets only the border height flag; its width leaves
  // 66.548 - 23.876 = 42.672 mm, passed by 43. A label exactly the block's size counts as large
  // enough.
  const Case cases[] = {
      {"fits", 262, 100, 0, false, false, false, false},
      {"fits but for the border height", 262, 100, 14.5, false, false, false, true},
      {"border in both directions", 262, 100, 43, false, false, true, true},
      {"label too small", 90, 40, 0, true, true, true, true},
      {"exactly as wide", 94, 43, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    Align align;
    align.line_gap = 1.0;
    FixedAdvance measurer;
    CrtRandom random;
    FormatLabelItem item;
    // skip is set first so the test sees MeasureText clear it.
    item.skip = true;
    bool any = item.MeasureText(measurer, TwoRows("ab", "abcd", true, true), 0, align,
                                c.label_width, c.label_height, c.allowance, random);
    EXPECT_FALSE(item.skip) << c.what;
    EXPECT_EQ(item.wider, c.wider) << c.what;
    EXPECT_EQ(item.taller, c.taller) << c.what;
    EXPECT_EQ(item.wider_with_border, c.wider_with_border) << c.what;
    EXPECT_EQ(item.taller_with_border, c.taller_with_border) << c.what;
    // The result is true exactly when one of the four flags is set.
    EXPECT_EQ(any, c.wider || c.taller || c.wider_with_border || c.taller_with_border) << c.what;
  }
}

TEST(FormatLabelItemOverflow, EmptyGridAndNegativeSequence) {
  FixedAdvance measurer;
  CrtRandom random;
  FormatLabelItem item;
  // An empty grid reports no overflow and leaves a block of 0 × 0.
  EXPECT_FALSE(item.MeasureText(measurer, FormatRowArray(), 0, Align(), 262, 100, 0, random));
  EXPECT_EQ(item.block.Height(), 0);
  EXPECT_EQ(item.block.Width(), 0);

  FormatRowArray grid = TwoRows("ab", "abcd", false, false);
  grid.GetCell(0, 0)->kind = FormatCell::kRandomNumber;
  grid.GetCell(0, 0)->text = "1~1=0";
  FormatLabelItem untouched;
  untouched.skip = true;
  // A negative label number measures nothing: skip and the block stay as they were and no value is
  // drawn, so the next is still 41.
  EXPECT_FALSE(untouched.MeasureText(measurer, grid, -1, Align(), 1, 1, 0, random));
  EXPECT_TRUE(untouched.skip);
  EXPECT_TRUE(untouched.block.Rows().empty());
  EXPECT_EQ(random.Next(), 41);  // nothing was drawn
}

TEST(FormatLabelItemOverflow, SequenceNumbersCountLabelByLabel) {
  FormatRowArray grid;
  grid.AddRow();
  grid.GetCell(0, 0)->kind = FormatCell::kChangeNumber;
  grid.GetCell(0, 0)->text = "1 ~ 1 = 3";
  FixedAdvance measurer;
  CrtRandom random;
  FormatLabelItem item;
  // Label n shows n + 1 in three digits through the carry; at label 999, "1000" is longer than len
  // and kept whole.
  for (int32_t n = 0; n < 1000; ++n) {
    item.MeasureText(measurer, grid, n, Align(), 262, 100, 0, random);
    char expected[8];
    std::snprintf(expected, sizeof expected, "%03d", n + 1);
    ASSERT_EQ(item.block.Rows()[0][0].Text(), expected) << n;
  }
}

}  // namespace
}  // namespace vellumora::model
