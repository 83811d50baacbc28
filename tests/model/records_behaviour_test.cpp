// What the records do besides moving their bytes: comparisons, transparent colours, z-order,
// the common group's access and the image paths.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/Align.h"
#include "model/Bkgnd.h"
#include "model/Border.h"
#include "model/CommonProps.h"
#include "model/Font.h"
#include "model/Image.h"
#include "model/TraceSF.h"
#include "model/Zorder.h"
#include "util/FixedText.h"
#include "util/ProgramFolders.h"

namespace vellumora::model {
namespace {

TEST(RecordCompare, BorderEqualsComparesEveryByte) {
  Border a;
  // Equals compares the whole record byte for byte. Reserved fields, far points, bytes after a NUL
  // and -0.0 against 0.0 all count, while two equal NaN bit patterns compare equal.
  EXPECT_TRUE(a.Equals(Border()));
  struct Change {
    const char* what;
    void (*apply)(Border&);
  };
  const Change changes[] = {
      {"reserved flag", [](Border& b) { b.reserved_flags[1] = 0; }},
      {"last point", [](Border& b) { b.points[1023].y = 1; }},
      {"reserved text", [](Border& b) { b.reserved[159] = 'x'; }},
      {"negative zero corner",
       [](Border& b) {
         b.corner_width = 3.0;
         b.reserved_doubles[2] = -0.0;
       }},
      {"slash", [](Border& b) { b.slash[Border::kBottomRight] = 1; }},
      {"tag after its NUL", [](Border& b) { b.tag[19] = 'x'; }},
  };
  for (const Change& change : changes) {
    Border b;
    change.apply(b);
    EXPECT_FALSE(a.Equals(b)) << change.what;
  }
  Border nan_a, nan_b;
  nan_a.corner_height = nan_b.corner_height = std::nan("");
  EXPECT_TRUE(nan_a.Equals(nan_b));  // the same bytes
}

TEST(RecordCompare, AlignEqualsLooksAtTheAlignmentOnly) {
  Align a, b;
  b.reserved[0] = 1;
  // Only the two alignments, their two margins and the line gap are compared, so a changed
  // reserved byte still compares equal.
  EXPECT_TRUE(a.Equals(b));
  struct Change {
    const char* what;
    void (*apply)(Align&);
  };
  const Change changes[] = {
      {"horizontal", [](Align& r) { r.horizontal = Align::kRight; }},
      {"horizontal margin", [](Align& r) { r.horizontal_margin = 0.1; }},
      {"vertical", [](Align& r) { r.vertical = Align::kTop; }},
      {"vertical margin", [](Align& r) { r.vertical_margin = 0.1; }},
      {"line gap", [](Align& r) { r.line_gap = 0.1; }},
  };
  for (const Change& change : changes) {
    Align c;
    change.apply(c);
    EXPECT_FALSE(a.Equals(c)) << change.what;
  }
}

TEST(RecordCompare, ImageEquals) {
  Image a, b;
  util::CopyFixedTextCut(a.file_name, "library\\Single0.bmp");
  util::CopyFixedTextCut(b.file_name, "library\\single0.bmp");
  // The same name in different letter case compares unequal. The list scroll and the last
  // transparent slot also take part.
  EXPECT_FALSE(a.Equals(b));  // names compare case-sensitively
  b = a;
  EXPECT_TRUE(a.Equals(b));
  b.library_scroll = 3;
  EXPECT_FALSE(a.Equals(b));
  b = a;
  b.transparent_colors[29] = 0;
  EXPECT_FALSE(a.Equals(b));
}

TEST(TransparentColors, NewImageListsWhite) {
  Image image;
  EXPECT_EQ(image.CountTransparentColors(), 1);
  EXPECT_EQ(image.transparent_colors[0], 0xFFFFFFu);
  // A new image lists white alone. Removing a colour that isn't listed returns false.
  EXPECT_TRUE(image.RemoveTransparentColor(0xFFFFFF));
  EXPECT_EQ(image.CountTransparentColors(), 0);
  EXPECT_FALSE(image.RemoveTransparentColor(0xFFFFFF));
}

TEST(TransparentColors, AddStopsAtThirty) {
  Image image;
  image.RemoveTransparentColor(0xFFFFFF);
  int added = 0;
  for (util::ColorRef c = 1; c <= 31; ++c) added += image.AddTransparentColor(c) ? 1 : 0;
  // The list holds 30 colours: of the adds for 1 to 31, the first 30 succeed, slot 29 holds 30,
  // and the add for 31 is refused.
  EXPECT_EQ(added, 30);
  EXPECT_EQ(image.CountTransparentColors(), 30);
  EXPECT_EQ(image.transparent_colors[29], 30u);
  Image twice;
  // A colour already listed is refused as a duplicate.
  EXPECT_FALSE(twice.AddTransparentColor(0xFFFFFF));  // listed already
  EXPECT_TRUE(twice.AddTransparentColor(0x0000FF));
  EXPECT_EQ(twice.CountTransparentColors(), 2);
}

TEST(TransparentColors, RemoveFromAFullListMovesTheRestDown) {
  Image image;
  for (int i = 0; i < 30; ++i) image.transparent_colors[i] = 0x10 + i;
  ASSERT_TRUE(image.RemoveTransparentColor(0x10 + 4));
  EXPECT_EQ(image.CountTransparentColors(), 29);
  // Removing the colour in slot 4 moves every later slot down by one and fills slot 29 with
  // kNoColor, leaving 29 colours.
  EXPECT_EQ(image.transparent_colors[4], 0x10u + 5);
  EXPECT_EQ(image.transparent_colors[28], 0x10u + 29);
  EXPECT_EQ(image.transparent_colors[29], Image::kNoColor);
}

TEST(TransparentColors, ReplaceFindsTheListedSlot) {
  Image image;
  image.AddTransparentColor(0x00FF00);
  int32_t index = -1;
  // The first argument replaces the listed second one, and the slot it was found in is reported
  // through the pointer: green, added after white, sits in slot 1.
  EXPECT_TRUE(image.ReplaceTransparentColor(0x0000FF, 0x00FF00, &index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(image.transparent_colors[1], 0x0000FFu);
  // Slots after the end of the list are not searched.
  image.transparent_colors[5] = 0x123456;
  EXPECT_FALSE(image.ReplaceTransparentColor(1, 0x123456));
  // The list ends only at a slot above 0x1000000.
  Image edge;
  edge.transparent_colors[1] = 0x1000000;
  // Slot 1 holding exactly 0x1000000 still counts as a colour, so the count is 2: white plus that
  // slot.
  EXPECT_EQ(edge.CountTransparentColors(), 2);
}

TEST(ZorderAccess, PositionsAndItems) {
  Zorder zorder;
  for (int position = 0; position < 10; ++position) {
    EXPECT_EQ(zorder.ItemAtPosition(position), position);
  }
  // In a default order, each item sits at the position of its own number. A position outside 0 to
  // 9 has no item and gives -1.
  EXPECT_EQ(zorder.ItemAtPosition(10), -1);
  EXPECT_TRUE(zorder.SetPosition(Zorder::kItemText, 0));
  EXPECT_TRUE(zorder.SetPosition(Zorder::kItemImage1, 9));
  EXPECT_EQ(zorder.ItemAtPosition(9), Zorder::kItemImage1);
  EXPECT_EQ(zorder.ItemAtPosition(0), Zorder::kItemText);
  // SetPosition returns false when nothing changes and for any item outside 0 to 9.
  EXPECT_FALSE(zorder.SetPosition(Zorder::kItemText, 0));  // unchanged
  EXPECT_FALSE(zorder.SetPosition(10, 3));
  EXPECT_FALSE(zorder.SetPosition(-1, 3));
}

TEST(CommonPropsAccess, GetSelectedSetsOnlyTheSelectedItem) {
  CommonProps props;
  for (int32_t selected = -1; selected <= 10; ++selected) {
    props.selected_item = selected;
    Border* border = &props.border;
    Bkgnd* bkgnd = &props.bkgnd;
    Image* image = &props.images[0];
    Mark* mark = &props.marks[0];
    // GetSelected nulls every pointer but the one for the selected item. For a selection outside 0
    // to 9, it nulls all four and returns false.
    bool ok = props.GetSelected(border, bkgnd, image, mark);
    EXPECT_EQ(ok, selected >= 0 && selected <= 9) << selected;
    EXPECT_EQ(border, selected == 0 ? &props.border : nullptr) << selected;
    EXPECT_EQ(bkgnd, selected == 1 ? &props.bkgnd : nullptr) << selected;
    EXPECT_EQ(image, selected >= 2 && selected <= 5 ? &props.images[selected - 2] : nullptr)
        << selected;
    EXPECT_EQ(mark, selected >= 6 && selected <= 9 ? &props.marks[selected - 6] : nullptr)
        << selected;
  }
}

TEST(CommonPropsAccess, ImagesAndMarksByIndex) {
  CommonProps props;
  EXPECT_EQ(CommonProps::ImageCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(props.GetImage(i), &props.images[i]);
    EXPECT_EQ(props.GetMark(i), &props.marks[i]);
    EXPECT_EQ(props.IndexOfImage(props.GetImage(i)), i);
  }
  EXPECT_EQ(props.GetImage(4), nullptr);
  EXPECT_EQ(props.GetMark(-1), nullptr);
  Image stranger;
  CommonProps other;
  EXPECT_EQ(props.IndexOfImage(&stranger), -1);
  // IndexOfImage compares addresses within this object's own array only. An image of another
  // CommonProps, a lone Image or null all give -1.
  EXPECT_EQ(props.IndexOfImage(&other.images[0]), -1);
  EXPECT_EQ(props.IndexOfImage(nullptr), -1);
}

TEST(RecordDefaults, ResetsRestoreTheDefaults) {
  CommonProps props;
  props.border.used = 1;
  props.images[2].used = 1;
  props.selected_item = 6;
  props.Reset();
  EXPECT_TRUE(props == CommonProps());
  Font font;
  font.bold = 1;
  util::CopyFixedTextCut(font.face, "Courier New");
  font.SetDefaults();
  EXPECT_EQ(util::FixedTextView(font.face), "Arial");
  EXPECT_TRUE(font == Font());
  TraceSF trace;
  trace.count_kind = 2;
  trace.label_count = 99;
  trace.start_by_place = 1;
  trace.start_place = 7;
  // ResetCounts sets the count kind to 0 and the counts to 1 page, 2 rows and 10 labels, but keeps
  // the start fields. Only ClearStart below brings the record back to its default.
  trace.ResetCounts();
  EXPECT_EQ(trace.count_kind, 0);
  EXPECT_EQ(trace.page_count, 1);
  EXPECT_EQ(trace.row_count, 2);
  EXPECT_EQ(trace.label_count, 10);
  EXPECT_EQ(trace.start_place, 7);  // the start is not a count
  trace.ClearStart();
  EXPECT_TRUE(trace == TraceSF());
}

class ImagePathsTest : public ::testing::Test {
 protected:
  // The program folder is fixed for each test and cleared afterwards, so the expected paths below
  // don't depend on where the binary runs.
  void SetUp() override { util::SetModuleDirectoryForTesting("/opt/Vellumora"); }
  void TearDown() override { util::SetModuleDirectoryForTesting(""); }
};

TEST_F(ImagePathsTest, FullPathOfStoredNames) {
  struct Case {
    const char* stored;
    const char* full;
  };
  // A stored name without a folder goes under images/library. A name with a folder goes under
  // images, with its backslashes turned to slashes. An absolute path, either a Unix path or a
  // drive path, is returned unchanged.
  const Case cases[] = {
      {"single0.bmp", "/opt/Vellumora/bin/images/library/single0.bmp"},
      {"library\\format3.bmp", "/opt/Vellumora/bin/images/library/format3.bmp"},
      {"update\\group\\flowers\\rose.bmp",
       "/opt/Vellumora/bin/images/update/group/flowers/rose.bmp"},
      {"/home/user/logo.bmp", "/home/user/logo.bmp"},
      {"C:\\pictures\\logo.bmp", "C:\\pictures\\logo.bmp"},
  };
  for (const Case& c : cases) {
    Image image;
    util::CopyFixedTextCut(image.file_name, c.stored);
    EXPECT_EQ(image.GetFullPath(), c.full) << c.stored;
  }
}

TEST_F(ImagePathsTest, RelativeToTheImagesFolder) {
  struct Case {
    const char* path;
    const char* stored;
  };
  // Only a path under the images folder, matched with its letter case and followed by a separator
  // and some name, loses that prefix. The remainder is stored with backslashes, and every other
  // path stays absolute.
  const Case cases[] = {
      {"/opt/Vellumora/bin/images/update/group/a.bmp", "update\\group\\a.bmp"},
      {"/opt/Vellumora/bin/images/library/b.bmp", "library\\b.bmp"},
      // Letter case counts: another folder, kept absolute.
      {"/opt/vellumora/BIN/Images/library/b.bmp", "/opt/vellumora/BIN/Images/library/b.bmp"},
      {"/opt/Vellumora/bin/images/", "/opt/Vellumora/bin/images/"},  // nothing after it
      {"/opt/Vellumora/bin/imagesX/a.bmp", "/opt/Vellumora/bin/imagesX/a.bmp"},
      {"/home/user/a.bmp", "/home/user/a.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeImagesRelativePath(c.path), c.stored) << c.path;

  Image image;
  ASSERT_TRUE(image.SetFilePath("/opt/Vellumora/bin/images/update/group/a.bmp"));
  EXPECT_EQ(util::FixedTextView(image.file_name), "update\\group\\a.bmp");
  EXPECT_EQ(image.GetFullPath(), "/opt/Vellumora/bin/images/update/group/a.bmp");
  // A path too long for the field is refused rather than stored cut.
  EXPECT_FALSE(image.SetFilePath("/home/" + std::string(200, 'x') + ".bmp"));
  EXPECT_EQ(util::FixedTextView(image.file_name), "update\\group\\a.bmp");
}

TEST_F(ImagePathsTest, FixedPatternPath) {
  Bkgnd bkgnd;
  EXPECT_EQ(bkgnd.GetFixedPatternPath(), "/opt/Vellumora/bin/images/update/pattern/wave_1.bmp");
  // A name without a NUL in its 20 bytes is taken up to the field's end.
  for (char& c : bkgnd.fixed_pattern) c = 'p';
  EXPECT_EQ(bkgnd.GetFixedPatternPath(),
            "/opt/Vellumora/bin/images/update/pattern/" + std::string(20, 'p') + ".bmp");
  // A stored name that would lead out of the pattern folder names no file at all.
  for (const char* name : {"..\\..\\secret", "../x", "sub/x", "a..b", "..", "sub\\x"}) {
    ASSERT_TRUE(util::CopyFixedTextWhole(bkgnd.fixed_pattern, name));
    EXPECT_FALSE(Bkgnd::IsPlainPatternName(name)) << name;
    EXPECT_EQ(bkgnd.GetFixedPatternPath(), "") << name;
  }
  EXPECT_TRUE(Bkgnd::IsPlainPatternName("wave_1"));
  EXPECT_TRUE(Bkgnd::IsPlainPatternName("dots.v2"));
}

}  // namespace
}  // namespace vellumora::model
