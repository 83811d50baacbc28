// The summary texts of the records, the name lists and the drawing-order texts, byte for byte,
// under a decimal-comma locale.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/BaseSingle.h"
#include "model/RecordSummaries.h"
#include "model/ZorderTexts.h"
#include "support/ScopedLocale.h"
#include "util/FixedText.h"

namespace vellumora::model {
namespace {

class RecordSummaries : public ::testing::Test {
 protected:
  // Each test holds a decimal-comma locale for its whole run, so every expected text with a point,
  // such as "4.76", shows that the summaries write a point whatever the locale says.
  vellumora::testing::ScopedDecimalCommaLocale comma_;
};

TEST_F(RecordSummaries, Place) {
  EXPECT_EQ(Describe(Place()), "margin=(4.76 x 12.70), size=(66.67 x 25.40), gap=(3.17 x 0.00)");
  Place place;
  place.margin_x = -1.005;
  place.gap_y = 1234.5;
  // -1.005 has no exact double and is held just short of it in magnitude, so rounding to two
  // places gives -1.00, not -1.01.
  EXPECT_EQ(Describe(place).substr(0, 16), "margin=(-1.00 x ");
  EXPECT_NE(Describe(place).find("gap=(3.17 x 1234.50)"), std::string::npos);
}

TEST_F(RecordSummaries, Border) {
  struct Case {
    int32_t shape;
    const char* text;
  };
  // Shapes 0 to 4 print their own names. Shape 0x10000 takes the polygon form, which leaves out
  // the count and the gap. The unknown shape 7 prints an empty name but keeps every other field.
  const Case cases[] = {
      {0, "shape=Rectangle, coumt=2, thick=3, gap=4, color=5A0B0C"},
      {1, "shape=ellipse, coumt=2, thick=3, gap=4, color=5A0B0C"},
      {2, "shape=diamond, coumt=2, thick=3, gap=4, color=5A0B0C"},
      {3, "shape=corner-ellipse, coumt=2, thick=3, gap=4, color=5A0B0C"},
      {4, "shape=corner-slash-at, coumt=2, thick=3, gap=4, color=5A0B0C"},
      {0x10000, "shape=Polygons, thick=3, color=5A0B0C"},
      {7, "shape=, coumt=2, thick=3, gap=4, color=5A0B0C"},
  };
  Border border;
  EXPECT_EQ(Describe(border), "Border is not used");
  border.used = 1;
  border.count = 2;
  border.thickness = 3;
  border.gap = 4;
  border.color = 0x5A0B0C;
  for (const Case& c : cases) {
    border.shape = c.shape;
    EXPECT_EQ(Describe(border), c.text);
  }
  border.shape = 0;
  border.color = 0xA;
  // The colour is always six hex digits, zero-filled on the left, so 0xA prints as 00000A.
  EXPECT_EQ(Describe(border), "shape=Rectangle, coumt=2, thick=3, gap=4, color=00000A");
}

TEST_F(RecordSummaries, Font) {
  Font font;
  EXPECT_EQ(Describe(font), "Arial, height=9, color=000000");
  // The height is point_size divided by ten, cut toward zero: 95 gives 9 and -15 gives -1, not -2.
  font.point_size = 95;
  font.color = 0x0000FF;  // red
  // The low byte of the stored value is printed first, so 0x0000FF reads FF0000.
  EXPECT_EQ(Describe(font), "Arial, height=9, color=FF0000");
  font.bold = font.underline = font.strike_out = 1;
  // The flags follow the colour, each with a " ," before it, always in the order b, i, u, s.
  EXPECT_EQ(Describe(font), "Arial, height=9, color=FF0000 ,b ,u ,s");
  font.italic = 1;
  font.point_size = -15;
  EXPECT_EQ(Describe(font), "Arial, height=-1, color=FF0000 ,b ,i ,u ,s");
}

TEST_F(RecordSummaries, Align) {
  struct Case {
    uint8_t horizontal, vertical;
    const char* text;
  };
  // A horizontal margin is shown only for left (0) and right (4). A vertical margin is shown for
  // every vertical value but middle (1). The unknown vertical 7 is named middle yet still gets a
  // margin. The unknown horizontal 9 is named center and gets none.
  const Case cases[] = {
      {2, 1, "horz:\tcenter\nvert:\tmiddle\nLine-gap:\t0.50"},
      {0, 0, "horz:\tleft\tmargin=1.25\nvert:\ttop\tmargin=12.00\nLine-gap:\t0.50"},
      {1, 2, "horz:\tcenter-left\nvert:\tbottom\tmargin=12.00\nLine-gap:\t0.50"},
      {3, 7, "horz:\tcenter-right\nvert:\tmiddle\tmargin=12.00\nLine-gap:\t0.50"},
      {4, 1, "horz:\tright\tmargin=1.25\nvert:\tmiddle\nLine-gap:\t0.50"},
      {9, 1, "horz:\tcenter\nvert:\tmiddle\nLine-gap:\t0.50"},
  };
  Align align;
  align.line_gap = 0.5;
  align.horizontal_margin = 1.25;
  align.vertical_margin = 12;
  for (const Case& c : cases) {
    align.horizontal = c.horizontal;
    align.vertical = c.vertical;
    EXPECT_EQ(Describe(align), c.text);
  }
  Align plain;
  plain.horizontal = 2;
  // A default Align prints no vertical margin and a zero line gap.
  EXPECT_EQ(Describe(plain), "horz:\tcenter\nvert:\tmiddle\nLine-gap:\t0.00");
}

TEST_F(RecordSummaries, ImageNamesAreShortenedFromTheEnd) {
  struct Case {
    const char* name;
    const char* shown;
  };
  // Names of up to 20 bytes are kept whole. A longer name keeps its last 20 bytes. If those
  // contain a separator, the text starts at the first one, with "..." in front. For example, the
  // 24-byte "C:\pictures\labels\a.bmp" keeps "ictures\labels\a.bmp" and shows "...\labels\a.bmp".
  // A name with no separator, such as the 25-byte one, is cut without dots.
  const Case cases[] = {
      {"library\\single0.bmp", "library\\single0.bmp"},
      {"exactly_twenty_bytes", "exactly_twenty_bytes"},
      {"abcdefghijklmnopqrstuvwxy", "fghijklmnopqrstuvwxy"},
      {"C:\\pictures\\labels\\a.bmp", "...\\labels\\a.bmp"},
      {"very\\long\\folder\\names\\here\\x.bmp", "...\\names\\here\\x.bmp"},
      {"/home/user/pictures/logo.bmp", ".../pictures/logo.bmp"},
      // The last 20 bytes begin inside "é": the character is left out whole.
      {"abcd\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3"
       "\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortImageName(c.name), c.shown) << c.name;
  // When the kept bytes are all continuation bytes, every one is dropped and nothing remains, not
  // even the dots.
  EXPECT_EQ(ShortImageName("abc\xA9\xA9\xA9\xA9\xA9\xA9\xA9\xA9\xA9\xA9\xA9\xA9\xA9\xA9\xA9\xA9"
                           "\xA9\xA9\xA9\xA9\xA9"),
            "");  // stray continuation bytes only
}

TEST_F(RecordSummaries, Image) {
  Image image;
  EXPECT_EQ(Describe(image), "the image is not used");
  image.used = 1;
  util::CopyFixedTextCut(image.file_name, "library\\single1.bmp");
  // The width and height (30, 40.126) are shown only when fit is 1, resize to print rectangle, and
  // 40.126 then rounds to 40.13. Every other fit value shows n/a.
  image.print_rect = {1.5, 2.25, 30, 40.126};
  EXPECT_EQ(Describe(image),
            "library\\single1.bmp, fit to=actual image - no resize, rectangle=(1.50, 2.25, "
            "n/a, n/a), transparent=yes");
  image.fit = 1;
  image.transparent = 0;
  EXPECT_EQ(Describe(image),
            "library\\single1.bmp, fit to=resize to print rectangle, rectangle=(1.50, 2.25, "
            "30.00, 40.13), transparent=no");
  image.fit = 2;
  EXPECT_EQ(Describe(image),
            "library\\single1.bmp, fit to=resize to label, rectangle=(1.50, 2.25, n/a, n/a), "
            "transparent=no");
}

TEST_F(RecordSummaries, Background) {
  Bkgnd bkgnd;
  EXPECT_EQ(Describe(bkgnd), "backgroung is not used");
  bkgnd.used = 1;
  EXPECT_EQ(Describe(bkgnd), "style=colorful-solid, color=E0FFFF");
  bkgnd.style = 1;
  bkgnd.hatch_type = 3;
  EXPECT_EQ(Describe(bkgnd), "style=colorful-hatch, color=800000, hatch-type=back-slash");
  bkgnd.hatch_type = 6;
  // A hatch type outside 0 to 5 leaves the hatch name empty. Likewise the unknown style 4 below
  // prints only "style=".
  EXPECT_EQ(Describe(bkgnd), "style=colorful-hatch, color=800000, hatch-type=");
  bkgnd.style = 2;
  EXPECT_EQ(Describe(bkgnd), "style=fixed-pattern, wave_1");
  bkgnd.style = 3;
  util::CopyFixedTextCut(bkgnd.user_pattern, "C:\\my\\dots.bmp");
  EXPECT_EQ(Describe(bkgnd), "style=user-pattern, C:\\my\\dots.bmp");
  bkgnd.style = 4;
  EXPECT_EQ(Describe(bkgnd), "style=");

  const char* names[] = {"horizontal", "vertical", "fore slash",
                         "back-slash", "cross",    "diagcross"};
  for (int32_t type = 0; type < 6; ++type) {
    std::string name;
    ASSERT_TRUE(GetHatchName(type, &name));
    EXPECT_EQ(name, names[type]);
  }
  std::string untouched = "x";
  // On a type outside 0 to 5, GetHatchName returns false and leaves the caller's string as it was.
  EXPECT_FALSE(GetHatchName(6, &untouched));
  EXPECT_FALSE(GetHatchName(-1, &untouched));
  EXPECT_EQ(untouched, "x");
}

TEST_F(RecordSummaries, MultiplePrintRange) {
  TraceM trace;
  // Rows, columns and the first record are stored from zero and shown from one. The last record is
  // shown as stored, so the default -1 stays -1.
  EXPECT_EQ(Describe(trace), "from=(row=1, col=1), record=(from: 1,to: -1)");
  trace.start_row = 2;
  trace.start_column = 4;
  trace.first_record = 9;
  trace.last_record = 20;
  EXPECT_EQ(Describe(trace), "from=(row=3, col=5), record=(from: 10,to: 20)");
  trace.start_by_place = 1;
  trace.start_place = INT32_MAX;
  // INT32_MAX is shown as 2147483648, so the one is added in a type wider than 32 bits.
  EXPECT_EQ(Describe(trace), "from=(label=2147483648), record=(from: 10,to: 20)");
}

TEST_F(RecordSummaries, SelectedCommonItem) {
  CommonProps common;
  common.images[2].used = 1;
  util::CopyFixedTextCut(common.images[2].file_name, "a.bmp");
  struct Case {
    int32_t selected;
    const char* caption;
    std::string summary;
  };
  // Selections 0 and 1 are the border and the background. Selections 2 to 5 are images 1 to 4, and
  // 6 to 9 are marks 1 to 4, whose summary is the text passed in. Anything else gives the caption
  // "Common".
  const Case cases[] = {
      {0, "Border", "Border is not used"},
      {1, "Bkgnd", "backgroung is not used"},
      {2, "Image 1", "the image is not used"},
      {4, "Image 3", Describe(common.images[2])},
      {6, "Mark 1", "mark text"},
      {9, "Mark 4", "mark text"},
      {10, "Common", "Programming error"},
      {-1, "Common", "Programming error"},
  };
  for (const Case& c : cases) {
    common.selected_item = c.selected;
    std::string caption, summary;
    DescribeSelected(common, "mark text", &caption, &summary);
    EXPECT_EQ(caption, c.caption) << c.selected;
    EXPECT_EQ(summary, c.summary) << c.selected;
  }
}

TEST_F(RecordSummaries, NameLists) {
  std::vector<std::string> names = {"stale"};
  // Each list call replaces the vector's contents, so "stale" and the previous list are gone.
  ListHorizontalNames(names);
  EXPECT_EQ(names,
            (std::vector<std::string>{"left", "center-left", "center", "center-right", "right"}));
  ListVerticalNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"top", "middle", "bottom"}));
  ListFitNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"actual image - no resize",
                                             "resize to print rectangle", "resize to label"}));
}

TEST_F(RecordSummaries, DrawingOrder) {
  BaseSingle project;
  EXPECT_EQ(DescribeZorder(project), "label text");
  project.common.images[1].used = 1;
  project.common.border.used = 1;
  // Items are listed by position from 0 upward, and only the used ones appear. With the default
  // order (item i at position i), image 2 at 1, the border at 8 and the label text at 9 give this
  // text. The label text appears although no flag for it was set.
  EXPECT_EQ(DescribeZorder(project), "image 2, border, label text");
  project.common.marks[3].used = 1;
  project.zorder.positions[9] = 3;  // the label text under image 4's place
  project.zorder.positions[3] = 9;  // image 4 (unused) on top
  // After the moves, the positions read: image 2 at 1, the label text at 3, mark 4 at 7, the
  // border at 8 and the unused image 4 at 9, which is left out.
  EXPECT_EQ(DescribeZorder(project), "image 2, label text, mark 4, border");
  EXPECT_EQ(DescribePosition(project, 9), "");
  EXPECT_EQ(DescribePosition(project, 7), "mark 4, ");
  // Position 9 holds the unused image 4 and gives ""; position 42 lies outside the order and gives
  // "" as well.
  EXPECT_EQ(DescribePosition(project, 42), "");

  struct Case {
    int32_t item;
    int32_t position;
    const char* name;
    const char* number;
    const char* use;
  };
  const Case cases[] = {
      {0, 0, "image", "1", ""},         {1, 1, "image", "2", "used"}, {3, 9, "image", "4", ""},
      {4, 4, "mark", "1", ""},          {7, 7, "mark", "4", "used"},  {8, 8, "border", "", "used"},
      {9, 3, "label text", "", "used"},
  };
  for (const Case& c : cases) {
    ZorderItemText text;
    ASSERT_TRUE(DescribeItem(project, c.item, &text)) << c.item;
    // The position reported for an item is zorder.positions[item], so the moved label text (item
    // 9) reports 3.
    EXPECT_EQ(text.position, c.position) << c.item;
    EXPECT_EQ(text.name, c.name) << c.item;
    EXPECT_EQ(text.number, c.number) << c.item;
    EXPECT_EQ(text.use, c.use) << c.item;
  }
  ZorderItemText text;
  EXPECT_FALSE(DescribeItem(project, 10, &text));
  EXPECT_FALSE(DescribeItem(project, -1, &text));
}

}  // namespace
}  // namespace vellumora::model
