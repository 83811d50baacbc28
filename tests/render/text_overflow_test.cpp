// Whether a label's text fits: the four flags against the label and the border's rings, and
// what the pages say about them.

#include <gtest/gtest.h>

#include "render/layout/TextOverflow.h"

namespace vellumora::render {
namespace {

TEST(TextOverflow, FlagsAgainstTheLabelAndItsRings) {
  model::Place place;
  place.label_width = 25.4;   // 100 hundredths of an inch
  place.label_height = 12.7;  // 50
  model::Border rings;
  rings.used = 1;
  rings.count = 1;
  rings.thickness = 5;  // 2 x 5 hundredths across the label
  rings.gap = 0;
  model::Border none;
  none.used = 0;
  struct Case {
    util::Rect text;
    const model::Border* border;
    TextOverflow expected;
    const char* notice;
  };
  const Case cases[] = {
      {{0, 0, 99, 49}, &none, {}, ""},
      {{-3, 0, 99, 49}, &none, {true, false, true, false}, "Text wider than the label"},
      {{0, -5, 99, 49}, &none, {false, true, false, true}, "Text taller than the label"},
      {{0, 0, 102, 52}, &none, {true, true, true, true}, "Text wider and taller than the label"},
      {{0, 0, 91, 40}, &rings, {false, false, true, false}, "Text runs into the border"},
      {{0, 0, 90, 40}, &rings, {}, ""},
  };
  for (const Case& c : cases) {
    const TextOverflow overflow = TextOverflow::Of(c.text, place, *c.border);
    EXPECT_EQ(overflow, c.expected) << c.text.Width() << " x " << c.text.Height();
    EXPECT_EQ(overflow.Notice(), c.notice);
  }
}

TEST(TextOverflow, LabelsOfAPageTogether) {
  TextOverflow page;
  page |= TextOverflow{false, true, false, true};
  page |= TextOverflow{};
  page |= TextOverflow{true, false, true, false};
  EXPECT_EQ(page, (TextOverflow{true, true, true, true}));
  model::FormatLabelItem item;
  item.taller_with_border = true;
  EXPECT_EQ(TextOverflow::Of(item), (TextOverflow{false, false, false, true}));
}

}  // namespace
}  // namespace vellumora::render
