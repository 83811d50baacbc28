// The services over records: print range, geometry check, font dialog, image bitmaps.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "model/CommonProps.h"
#include "model/FontEdit.h"
#include "model/ImageBitmaps.h"
#include "model/LabelGeometry.h"
#include "model/PrintRange.h"
#include "platform/ScriptedMessageBoxService.h"
#include "support/BmpFixture.h"
#include "support/TempDir.h"
#include "util/FixedText.h"
#include "util/ProgramFolders.h"

namespace vellumora::model {
namespace {

TEST(PrintRange, EndPlaceByKind) {
  struct Case {
    int32_t kind, pages, rows_to_print, labels;
    int64_t expected;
  };
  // 3 columns, 10 rows, starting at place 35 (page 1, row 11).
  const Case cases[] = {
      {TraceSF::kByPages, 1, 0, 0, 60},
      {TraceSF::kByPages, 2, 0, 0, 90},
      {TraceSF::kByRows, 0, 2, 0, 39},
      {TraceSF::kByLabels, 0, 0, 10, 45},
      {7, 1, 2, 10, 35},  // unknown kind: nothing to print
  };
  // A page holds 3 × 10 = 30 places, so page 1 runs from 30 to 59: one page ends at 60, two at 90.
  // Counting by rows starts at row 11's first place, 33, so two rows end at 39, while ten labels
  // run from 35 to 45. An unknown kind ends where it starts.
  for (const Case& c : cases) {
    TraceSF trace;
    trace.start_by_place = 1;
    trace.start_place = 35;
    trace.count_kind = c.kind;
    trace.page_count = c.pages;
    trace.row_count = c.rows_to_print;
    trace.label_count = c.labels;
    // With start_by_place set, the first place is start_place itself.
    EXPECT_EQ(FirstPrintPlace(trace, 3), 35);
    EXPECT_EQ(PrintEndPlace(trace, 3, 10), c.expected) << "kind " << c.kind;
  }
}

TEST(PrintRange, StartByRowAndColumn) {
  TraceSF trace;
  trace.start_row = 4;
  trace.start_column = 2;
  trace.start_place = 99;  // ignored without the flag
  // Without start_by_place the start is row × columns + column: 4 × 3 + 2 = 14, and one row ends
  // at row 5's first place, 15.
  EXPECT_EQ(FirstPrintPlace(trace, 3), 14);
  trace.count_kind = TraceSF::kByRows;
  trace.row_count = 1;
  EXPECT_EQ(PrintEndPlace(trace, 3, 10), 15);
  // With columns taken as 1 the start is 4 × 1 + 2 = 6.
  EXPECT_EQ(FirstPrintPlace(trace, 0), 6);  // columns below 1 count as 1
}

// Start and count fields come from project files: huge values must not overflow.
TEST(PrintRange, HugeValuesAreHeld) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  TraceSF trace;
  trace.start_row = kMax;
  trace.start_column = 5;
  // kMax × 1000 + 5 does not fit in 32 bits; the start is held at kMax.
  EXPECT_EQ(FirstPrintPlace(trace, 1000), kMax);
  // Whole sheets of a million places from there: counted in 64 bits, not held at 32.
  trace.page_count = kMax;
  // A sheet holds 1000 × 1000 places; the start lies on sheet kMax / 1000000 = 2147, and kMax more
  // sheets end at 1000000 × (2147 + kMax), which only 64 bits can hold.
  EXPECT_EQ(PrintEndPlace(trace, 1000, 1000), 1000000 * (int64_t{kMax} / 1000000 + kMax));
  // Sheets so large that the product passes 64 bits.
  EXPECT_EQ(PrintEndPlace(trace, kMax, kMax), std::numeric_limits<int64_t>::max());
  trace.start_row = std::numeric_limits<int32_t>::min();
  trace.count_kind = TraceSF::kByLabels;
  trace.label_count = std::numeric_limits<int32_t>::min();
  // A hugely negative start and count give the 32-bit minimum as the end instead of a wrapped
  // value.
  EXPECT_EQ(PrintEndPlace(trace, 1000, 1000), std::numeric_limits<int32_t>::min());
}

// A start before the first place starts at the first place, whatever the count kind: ten
// labels asked for are ten labels.
TEST(PrintRange, StartBeforeTheFirstPlace) {
  struct Case {
    int32_t kind;
    int64_t expected;
  };
  const Case cases[] = {{TraceSF::kByPages, 30}, {TraceSF::kByRows, 3}, {TraceSF::kByLabels, 10}};
  for (const Case& c : cases) {
    TraceSF trace;
    trace.start_by_place = 1;
    trace.start_place = -5;
    trace.count_kind = c.kind;
    trace.page_count = trace.row_count = 1;
    trace.label_count = 10;
    // A start of -5 moves to place 0.
    EXPECT_EQ(FirstPrintPlace(trace, 3), 0);
    // From place 0, one page is 30 places, one row 3, and ten labels 10.
    EXPECT_EQ(PrintEndPlace(trace, 3, 10), c.expected) << "kind " << c.kind;
  }
}

TEST(LabelGeometry, FirstFailureOnlyIsShown) {
  const char* kMargins = "Label margings can not be nagtive value,\nplease set it properly.";
  const char* kSize = "Label size must be positive value,\nplease set it properly.";
  const char* kGaps = "Label gaps can not be nagtive value,\nplease set it properly.";
  struct Case {
    const char* what;
    // Turns a default Place into the case's geometry.
    void (*change)(Place&);
    const char* message;  // null: accepted
  };
  // Margins are checked before the size and the size before the gaps, and only the first failure
  // shows its message: "margin and width" shows only the margin text, "width" only the size text
  // though a gap is bad too. NaN fails each check; zero margins and gaps pass.
  const Case cases[] = {
      {"defaults", [](Place&) {}, nullptr},
      {"zero margins and gaps", [](Place& p) { p.margin_x = p.margin_y = p.gap_x = p.gap_y = 0; },
       nullptr},
      {"margin and width",
       [](Place& p) {
         p.margin_x = -1;
         p.label_width = 0;
       },
       kMargins},
      {"margin y", [](Place& p) { p.margin_y = -0.01; }, kMargins},
      {"width",
       [](Place& p) {
         p.label_width = 0;
         p.gap_x = -1;
       },
       kSize},
      {"height", [](Place& p) { p.label_height = -3; }, kSize},
      {"gap x", [](Place& p) { p.gap_x = -1; }, kGaps},
      {"gap y", [](Place& p) { p.gap_y = -1; }, kGaps},
      {"margin not a number", [](Place& p) { p.margin_x = std::nan(""); }, kMargins},
      {"height not a number", [](Place& p) { p.label_height = std::nan(""); }, kSize},
      {"gap not a number", [](Place& p) { p.gap_y = std::nan(""); }, kGaps},
  };
  for (const Case& c : cases) {
    Place place;
    c.change(place);
    platform::ScriptedMessageBoxService owner;
    // A case that passes expects no message box at all.
    if (c.message != nullptr) owner.Expect(c.message);
    EXPECT_EQ(ValidateLabelGeometry(owner, place), c.message == nullptr) << c.what;
    std::string why;
    // why receives the reason when the boxes shown differ from the script.
    EXPECT_TRUE(owner.Done(&why)) << c.what << ": " << why;
  }
}

// Stands in for the user at the font dialog: records what the dialog was given and answers
// with a prepared choice (or cancels).
class AnsweringFontChooser : public util::FontChooser {
 public:
  bool confirm = true;
  util::FontChoice answer;
  util::FontChoice given;
  bool Choose(util::FontChoice& choice) override {
    given = choice;
    // On OK the dialog's choice becomes the prepared answer; on cancel it stays as given.
    if (confirm) choice = answer;
    return confirm;
  }
};

TEST(EditFontRecord, DialogStartsFromTheRecord) {
  Font font;
  font.bold = 1;
  font.underline = 1;
  font.color = 0x0000FF;
  AnsweringFontChooser chooser;
  chooser.confirm = false;
  Font before = font;
  // A cancelled dialog leaves the record unchanged.
  EXPECT_FALSE(EditFontRecord(chooser, font));
  EXPECT_TRUE(font == before);
  // A default record opens the dialog on Arial at height -12; bold 1 becomes weight 700, and bold
  // 0 weight 0 below.
  EXPECT_EQ(chooser.given.face, "Arial");
  EXPECT_EQ(chooser.given.height, -12);
  EXPECT_EQ(chooser.given.weight, 700);
  EXPECT_FALSE(chooser.given.italic);
  EXPECT_TRUE(chooser.given.underline);
  EXPECT_EQ(chooser.given.color, 0x0000FFu);
  font.bold = 0;
  EditFontRecord(chooser, font);
  EXPECT_EQ(chooser.given.weight, 0);
}

TEST(EditFontRecord, OkStoresTheChoice) {
  struct Case {
    int32_t weight;
    uint8_t bold;
  };
  // Bold is stored as 1 only for weights above 400: 400 gives 0, 401 gives 1.
  for (const Case& c : {Case{400, 0}, Case{401, 1}, Case{700, 1}, Case{100, 0}}) {
    Font font;
    AnsweringFontChooser chooser;
    // In order: face, height, weight, italic, underline, strike-out, colour and point size, as the
    // checks below match them.
    chooser.answer = {"Liberation Serif", -16, c.weight, true, false, true, 0x00FF00, 120};
    ASSERT_TRUE(EditFontRecord(chooser, font));
    EXPECT_EQ(util::FixedTextView(font.face), "Liberation Serif");
    EXPECT_EQ(font.height, -16);
    EXPECT_EQ(font.point_size, 120);
    EXPECT_EQ(font.bold, c.bold) << c.weight;
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.underline, 0);
    EXPECT_EQ(font.strike_out, 1);
    EXPECT_EQ(font.color, 0x00FF00u);
  }
  // A face name longer than the record holds is cut at a character boundary.
  Font font;
  AnsweringFontChooser chooser;
  // Thirty letters then two two-byte UTF-8 sequences; only the letters are kept, so the cut does
  // not split a sequence.
  chooser.answer.face = std::string(30, 'a') + "\xC3\xA9\xC3\xA9";
  ASSERT_TRUE(EditFontRecord(chooser, font));
  EXPECT_EQ(util::FixedTextView(font.face), std::string(30, 'a'));
}

class ImageBitmapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program folder becomes the temporary folder, and the library and group folders are
    // created under it.
    util::SetModuleDirectoryForTesting(program_.path().string());
    std::filesystem::create_directories(util::LibraryDirectory());
    std::filesystem::create_directories(util::GroupDirectory());
  }
  // Cleared so later tests do not resolve folders under this test's folder.
  void TearDown() override { util::SetModuleDirectoryForTesting(""); }
  testing::TempDir program_;
};

TEST_F(ImageBitmapsTest, LoadsTheMatchingSlotOnly) {
  vellumora::testing::BmpFields fields;
  fields.width = 6;
  fields.height = 3;
  fields.bit_count = 24;
  vellumora::testing::WriteFileBytes(util::GroupDirectory() + "/logo.bmp",
                                     vellumora::testing::MakeBmp(fields));
  vellumora::testing::WriteFileBytes(util::LibraryDirectory() + "/broken.bmp", "BM not really");

  CommonProps props;
  util::Dib dibs[4];
  props.images[1].used = 1;
  util::CopyFixedTextCut(props.images[1].file_name, "update\\group\\logo.bmp");
  // The record is images[1], so the bitmap goes into dibs[1]; its name finds the file written to
  // GroupDirectory.
  ASSERT_TRUE(LoadImageBitmap(props.images[1], dibs, props.images));
  EXPECT_EQ(dibs[1].Width(), 6);
  for (int i : {0, 2, 3}) EXPECT_TRUE(dibs[i].Empty());

  // A record that is not one of the four changes nothing.
  Image stranger = props.images[1];
  // The copy has equal contents but is not an element of props.images, so no slot matches and
  // dibs[1] keeps its bitmap.
  EXPECT_FALSE(LoadImageBitmap(stranger, dibs, props.images));
  EXPECT_FALSE(dibs[1].Empty());

  struct Case {
    const char* what;
    uint8_t used;
    const char* name;
  };
  // A bare name is looked up in the library folder, where broken.bmp holds text that is not a
  // bitmap.
  const Case cases[] = {
      {"not used", 0, "update\\group\\logo.bmp"},
      {"no file name", 1, ""},
      {"fails the checks", 1, "broken.bmp"},
      {"missing", 1, "nothing.bmp"},
  };
  for (const Case& c : cases) {
    // Each case first reloads the good bitmap, so the empty slot afterwards shows that the failed
    // load cleared it.
    ASSERT_TRUE(LoadImageBitmap(props.images[1], dibs, props.images));
    props.images[1].used = c.used;
    util::CopyFixedTextCut(props.images[1].file_name, c.name);
    EXPECT_FALSE(LoadImageBitmap(props.images[1], dibs, props.images)) << c.what;
    EXPECT_TRUE(dibs[1].Empty()) << c.what;
    props.images[1].used = 1;
    // Restores the good record for the next case.
    util::CopyFixedTextCut(props.images[1].file_name, "update\\group\\logo.bmp");
  }
}

}  // namespace
}  // namespace vellumora::model
