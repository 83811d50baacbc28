#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/LayoutTestSupport.h"
#include "render/layout/TextBlock.h"

namespace vellumora::render {
namespace {

using testing::FakeMeasurer;

model::Align AlignOf(uint8_t horizontal, uint8_t vertical, double h_margin_mm = 0,
                     double v_margin_mm = 0, double line_gap_mm = 0) {
  model::Align align;
  align.horizontal = horizontal;
  align.vertical = vertical;
  align.horizontal_margin = h_margin_mm;
  align.vertical_margin = v_margin_mm;
  align.line_gap = line_gap_mm;
  return align;
}

std::vector<std::string> LineTexts(const TextBlock& block) {
  std::vector<std::string> texts;
  for (const TextLine& line : block.Lines()) texts.push_back(line.text);
  return texts;
}

TEST(TextBlockMeasure, CutsAtLineBreaksWithoutAnEmptyLastLine) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"one\n\nthree", {"one", "", "three"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      // A carriage return alone is no line break.
      {"one\rtwo", {"one\rtwo"}},
  };
  for (const auto& [text, lines] : cases) {
    FakeMeasurer measurer;
    TextBlock block;
    block.Measure(measurer, text, model::Align(), 300, 100);
    EXPECT_EQ(LineTexts(block), lines) << text;
    EXPECT_EQ(measurer.measured, lines) << text;
  }
}

TEST(TextBlockMeasure, EmptyTextHasNoHeightAndAFarLeft) {
  FakeMeasurer measurer;
  TextBlock block;
  block.Measure(measurer, "", AlignOf(model::Align::kLeft, model::Align::kTop, 0, 2.54, 2.54), 300,
                100);
  EXPECT_EQ(block.Height(), 0);
  EXPECT_EQ(block.LineHeight(), 10);  // no line: the gap alone
  EXPECT_EQ(block.GetRect(), (util::Rect{TextBlock::kEmptyLeft, 10, TextBlock::kEmptyLeft, 10}));
}

// Lines 100 and 60 wide ("xxxxxxxxxx", "xxxxxx") in a label 300 wide; margins of 2.54 mm are 10.
TEST(TextBlockMeasure, HorizontalModesPlaceEachLine) {
  struct Case {
    uint8_t mode;
    int32_t label_width;
    int32_t first, second;
  };
  const Case cases[] = {
      {model::Align::kLeft, 300, 10, 10},
      {model::Align::kCenterLeft, 300, 100, 100},  // the block centred, its lines flush left
      {model::Align::kCenter, 300, 100, 120},
      {model::Align::kCenterRight, 300, 100, 140},  // the block centred, lines flush right
      {model::Align::kRight, 300, 190, 230},
      {model::Align::kCenterLeft, 301, 100, 100},  // integer halves truncate
      {model::Align::kCenter, 61, -19, 0},         // wider than the label: negative offsets
      {model::Align::kCenterLeft, 61, -19, -19},
      {model::Align::kRight, 61, -49, -9},
      {9, 300, 100, 100},  // a mode no editor writes: as centre-left
  };
  for (const Case& c : cases) {
    FakeMeasurer measurer;
    TextBlock block;
    block.Measure(measurer, "xxxxxxxxxx\nxxxxxx", AlignOf(c.mode, model::Align::kTop, 2.54),
                  c.label_width, 100);
    ASSERT_EQ(block.Lines().size(), 2u);
    EXPECT_EQ(block.Lines()[0].left, c.first) << int(c.mode) << " in " << c.label_width;
    EXPECT_EQ(block.Lines()[1].left, c.second) << int(c.mode) << " in " << c.label_width;
    EXPECT_EQ(block.Lines()[1].width, 60);
    EXPECT_EQ(block.WidestWidth(), 100);
  }
}

// Two lines, the taller 25 units, with a line gap of 2.54 mm (10): line height 35, block 60.
TEST(TextBlockMeasure, VerticalModesPlaceTheBlock) {
  struct Case {
    uint8_t mode;
    int32_t label_height;
    int32_t top;
  };
  const Case cases[] = {
      {model::Align::kTop, 100, 20},     // the margin of 5.08 mm
      {model::Align::kMiddle, 100, 20},  // (100 - 60) / 2
      {model::Align::kMiddle, 101, 20},  // 20.5 truncated
      {model::Align::kBottom, 100, 20},  // 100 - 60 - 20
      {model::Align::kBottom, 150, 70},
      {model::Align::kMiddle, 45, -7},  // -7.5 truncated toward zero
      {model::Align::kBottom, 45, -35},
      {7, 100, 20},  // a mode no editor writes: as middle
  };
  for (const Case& c : cases) {
    FakeMeasurer measurer;
    TextBlock block;
    block.Measure(measurer, "ab|\ncd", AlignOf(model::Align::kLeft, c.mode, 0, 5.08, 2.54), 300,
                  c.label_height);
    EXPECT_EQ(block.LineHeight(), 35);
    EXPECT_EQ(block.Height(), 60);
    EXPECT_EQ(block.Top(), c.top) << int(c.mode) << " in " << c.label_height;
  }
}

TEST(TextBlockMeasure, RectSpansTheLeftmostLineAndTheWidest) {
  FakeMeasurer measurer;
  TextBlock block;
  // Centred: the 100 wide line starts at 100, the 60 wide at 120.
  block.Measure(measurer, "xxxxxx\nxxxxxxxxxx\r\n",
                AlignOf(model::Align::kCenter, model::Align::kMiddle), 300, 100);
  EXPECT_EQ(block.GetRect(), (util::Rect{100, 30, 200, 70}));

  // A second measure starts afresh.
  block.Measure(measurer, "x", AlignOf(model::Align::kLeft, model::Align::kTop), 300, 100);
  EXPECT_EQ(block.Lines().size(), 1u);
  EXPECT_EQ(block.GetRect(), (util::Rect{0, 0, 10, 20}));
}

}  // namespace
}  // namespace vellumora::render
