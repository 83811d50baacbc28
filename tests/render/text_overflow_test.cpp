// Whether a label's text fits: the four flags against the label and the border's rings, and
// what the pages say about them.

#include <gtest/gtest.h>

#include "render/layout/TextBlock.h"
#include "render/layout/TextOverflow.h"

namespace vellumora::render {
namespace {

// The drawing clips the text at the label's edges: a text is cut wherever it lies beyond an
// edge, however narrow it is, and runs into the border wherever it enters the rings' band.
TEST(TextOverflow, FlagsFollowWhereTheTextLies) {
  model::Place place;
  place.label_width = 25.4;   // 100 hundredths of an inch
  place.label_height = 12.7;  // 50
  model::Border rings;
  rings.used = 1;
  rings.count = 1;
  rings.thickness = 5;  // a band 5 hundredths wide along each edge
  rings.gap = 0;
  model::Border none;
  none.used = 0;
  struct Case {
    const char* what;
    util::Rect text;
    const model::Border* border;
    TextOverflow expected;
    const char* notice;
  };
  const Case cases[] = {
      {"fills the label", {0, 0, 100, 50}, &none, {}, ""},
      {"narrow, past the right edge",
       {47, 10, 107, 30},
       &none,
       {true, false, true, false},
       "Text wider than the label"},
      {"narrow, before the left edge",
       {-3, 10, 50, 30},
       &none,
       {true, false, true, false},
       "Text wider than the label"},
      {"short, past the bottom edge",
       {0, 30, 80, 55},
       &none,
       {false, true, false, true},
       "Text taller than the label"},
      {"short, above the top edge",
       {0, -5, 80, 20},
       &none,
       {false, true, false, true},
       "Text taller than the label"},
      {"past every edge",
       {-1, -1, 101, 51},
       &none,
       {true, true, true, true},
       "Text wider and taller than the label"},
      {"inside the rings", {5, 5, 95, 45}, &rings, {}, ""},
      {"into the left ring",
       {4, 5, 95, 45},
       &rings,
       {false, false, true, false},
       "Text runs into the border"},
      {"into the right ring",
       {5, 5, 96, 45},
       &rings,
       {false, false, true, false},
       "Text runs into the border"},
      {"into the bottom ring",
       {5, 5, 95, 46},
       &rings,
       {false, false, false, true},
       "Text runs into the border"},
      {"no text", {TextBlock::kEmptyLeft, 20, TextBlock::kEmptyLeft, 20}, &rings, {}, ""},
  };
  for (const Case& c : cases) {
    const TextOverflow overflow = TextOverflow::Of(c.text, place, *c.border);
    EXPECT_EQ(overflow, c.expected) << c.what;
    EXPECT_EQ(overflow.Notice(), c.notice) << c.what;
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
