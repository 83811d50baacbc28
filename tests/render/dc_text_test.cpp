#include <gtest/gtest.h>

#include <cstdlib>

#include "render/DcTestSupport.h"
#include "render/dc/DisplayText.h"
#include "render/dc/DrawingHelpers.h"
#include "render/dc/ImageDc.h"
#include "render/dc/PdfDocument.h"
#include "render/dc/RecordingDc.h"

namespace vellumora::render {
namespace {

using testing::InkBox;
using testing::Rgb;
using testing::WhiteImage;

LogFont Font(int32_t height, bool underline = false, int32_t weight = 0) {
  LogFont font;
  font.face = "Arial";
  font.height = height;
  font.weight = weight;
  font.underline = underline;
  return font;
}

// Draws one text at (x, y) on a white image; returns the image and the measured extent.
QImage DrawText(const LogFont& font, std::string_view text, int map_mode, int dpi, int32_t x,
                int32_t y, DcSize* extent) {
  QImage image = WhiteImage(1000, 300, dpi);
  ImageDc dc(&image, dpi, dpi);
  dc.SetMapMode(map_mode);
  dc.SelectFont(font);
  dc.SetBkMode(kTransparent);
  *extent = dc.GetTextExtentPoint32(text);
  dc.TextOut(x, y, text);
  return image;
}

// The extent is what is drawn: an underline runs the text's whole advance, so its ink spans
// exactly the measured width, on an image pixel for pixel and at 300 dpi in MM_LOENGLISH
// within a logical unit. The text hangs below its top-left reference point.
TEST(DcText, ExtentMatchesTheDrawnInk) {
  const std::string_view text = "Label text 123";
  for (int32_t height : {-12, -40, 30}) {
    SCOPED_TRACE(height);
    DcSize extent;
    QImage image = DrawText(Font(height, true), text, kMmText, 100, 10, 10, &extent);
    QRect ink = InkBox(image);
    EXPECT_NEAR(ink.left(), 10, 1);
    EXPECT_NEAR(ink.right() + 1, 10 + extent.cx, 1);
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.bottom(), 10 + extent.cy);

    QImage fine = DrawText(Font(height, true), text, kMmLoEnglish, 300, 10, -10, &extent);
    QRect fine_ink = InkBox(fine);
    EXPECT_NEAR(fine_ink.left(), 30, 3);
    EXPECT_NEAR(fine_ink.right() + 1, 30 + 3 * extent.cx, 3);
    EXPECT_GE(fine_ink.top(), 30);
    EXPECT_LE(fine_ink.bottom(), 30 + 3 * extent.cy);
  }
}

// Text given in MM_LOENGLISH with y negated draws the very same pixels as in MM_TEXT: upright,
// not mirrored, with the same reference point.
TEST(DcText, UprightInBothYDirections) {
  DcSize a, b;
  QImage down = DrawText(Font(-30), "Upright? Yes.", kMmText, 100, 20, 40, &a);
  QImage up = DrawText(Font(-30), "Upright? Yes.", kMmLoEnglish, 100, 20, -40, &b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(down, up);
  EXPECT_FALSE(InkBox(down).isEmpty());
}

// Layouts measure on one device and draw on another: the same font must measure the same on
// every backend.
TEST(DcText, EveryBackendMeasuresAlike) {
  const std::string_view text = "The quick brown fox jumps over the lazy dog";
  QImage screen_image = WhiteImage(10, 10, 96);
  ImageDc screen(&screen_image);
  QImage fine_image = WhiteImage(10, 10, 300);
  ImageDc fine(&fine_image, 300, 300);
  fine.SetMapMode(kMmLoEnglish);
  RecordingDc recording;
  recording.SetMapMode(kMmLoEnglish);
  PdfDocument pdf("/nonexistent/never-written.pdf", PaperGeometry{});
  pdf.dc().SetMapMode(kMmLoEnglish);
  for (const LogFont& font : {Font(-12), Font(-40, false, kFwBold), Font(25)}) {
    SCOPED_TRACE(font.height);
    screen.SelectFont(font);
    fine.SelectFont(font);
    recording.SelectFont(font);
    pdf.dc().SelectFont(font);
    DcSize expected = screen.GetTextExtentPoint32(text);
    EXPECT_GT(expected.cx, 0);
    EXPECT_EQ(fine.GetTextExtentPoint32(text), expected);
    EXPECT_EQ(recording.GetTextExtentPoint32(text), expected);
    EXPECT_EQ(pdf.dc().GetTextExtentPoint32(text), expected);
  }
}

// A negative height is the character height, a positive one the cell height.
TEST(DcText, HeightSigns) {
  RecordingDc dc;
  dc.SelectFont(Font(40));
  EXPECT_NEAR(dc.GetTextExtentPoint32("Xg").cy, 40, 1);
  dc.SelectFont(Font(-40));
  TextMetric tm = dc.GetTextMetrics();
  EXPECT_GT(tm.height, 40);
  EXPECT_EQ(tm.height - tm.internal_leading, 40);
  EXPECT_EQ(tm.height, tm.ascent + tm.descent);
  EXPECT_EQ(dc.GetTextExtentPoint32("").cy, tm.height);
  EXPECT_EQ(dc.GetTextExtentPoint32("").cx, 0);
  // The largest heights a file can hold ask for the largest font, either way.
  FontCache fonts;
  for (int32_t huge : {INT32_MAX, 2000000000, -2000000000, INT32_MIN})
    EXPECT_EQ(fonts.Resolve(Font(huge)).font.pixelSize(), 100000) << huge;
}

TEST(DcText, WeightFaceAndDefaults) {
  RecordingDc dc;
  const std::string_view text = "Weight";
  dc.SelectFont(Font(-40, false, 0));
  DcSize default_weight = dc.GetTextExtentPoint32(text);
  dc.SelectFont(Font(-40, false, kFwNormal));
  EXPECT_EQ(dc.GetTextExtentPoint32(text), default_weight);
  dc.SelectFont(Font(-40, false, kFwBold));
  EXPECT_GT(dc.GetTextExtentPoint32(text).cx, default_weight.cx);

  // "Courier New" resolves to a fixed-pitch face; "Arial" is proportional.
  dc.SelectFont(LogFont{"Courier New", -40});
  EXPECT_EQ(dc.GetTextExtentPoint32("iiii").cx, dc.GetTextExtentPoint32("WWWW").cx);
  dc.SelectFont(Font(-40));
  EXPECT_LT(dc.GetTextExtentPoint32("iiii").cx, dc.GetTextExtentPoint32("WWWW").cx);
  // No face and no height still give a usable font.
  dc.SelectFont(LogFont{});
  EXPECT_GT(dc.GetTextExtentPoint32("x").cx, 0);
  EXPECT_GT(dc.GetTextMetrics().height, 0);
}

// Underline and strike-out add a line the width of the text: below the baseline, and across
// the middle of the letters.
TEST(DcText, UnderlineAndStrikeOut) {
  const std::string_view text = "mmmmmm";
  DcSize extent;
  QImage plain = DrawText(Font(-40), text, kMmText, 100, 10, 10, &extent);
  const int32_t ascent = [] {
    RecordingDc dc;
    dc.SelectFont(Font(-40));
    return dc.GetTextMetrics().ascent;
  }();
  struct Case {
    bool underline;
    bool strike_out;
    int band_top, band_bottom;  // where the added line lies, relative to y
  };
  for (const Case& c :
       {Case{true, false, ascent, extent.cy}, Case{false, true, ascent / 3, ascent}}) {
    LogFont font = Font(-40);
    font.underline = c.underline;
    font.strike_out = c.strike_out;
    DcSize ignored;
    QImage lined = DrawText(font, text, kMmText, 100, 10, 10, &ignored);
    QRect added;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x)
        if (Rgb(plain, x, y) != Rgb(lined, x, y)) added |= QRect(x, y, 1, 1);
    ASSERT_FALSE(added.isEmpty());
    EXPECT_GE(added.top(), 10 + c.band_top) << c.underline;
    EXPECT_LE(added.bottom(), 10 + c.band_bottom) << c.underline;
    EXPECT_GE(added.width(), extent.cx * 9 / 10) << c.underline;
  }
}

// In opaque mode the text cell [x, x + cx) x [y, y + cy) is filled with the background colour.
TEST(DcText, OpaqueBackgroundFillsTheCell) {
  for (int mode : {kOpaque, kTransparent}) {
    QImage image = WhiteImage(300, 100);
    DcSize extent;
    {
      ImageDc dc(&image);
      dc.SelectFont(Font(-40));
      dc.SetBkMode(mode);
      dc.SetBkColor(0x00FFFF);
      dc.SetTextColor(0xFF0000);
      extent = dc.GetTextExtentPoint32("ace");
      dc.TextOut(20, 10, "ace");
    }
    uint32_t cell = mode == kOpaque ? 0xFFFF00 : 0xFFFFFF;
    EXPECT_EQ(Rgb(image, 20, 10), cell) << mode;
    EXPECT_EQ(Rgb(image, 20 + extent.cx - 1, 10 + extent.cy - 1), cell) << mode;
    EXPECT_EQ(Rgb(image, 20 + extent.cx, 10), 0xFFFFFFu) << mode;
    EXPECT_EQ(Rgb(image, 19, 10), 0xFFFFFFu) << mode;
    bool text_colour = false;
    for (int y = 10; y < 10 + extent.cy; ++y)
      for (int x = 20; x < 20 + extent.cx; ++x) text_colour |= Rgb(image, x, y) == 0x0000FF;
    EXPECT_TRUE(text_colour) << mode;
  }
}

// Stored texts are UTF-8, or Windows-1252 bytes from files of the Windows program.
TEST(DcText, DisplayTextDecoding) {
  const struct {
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {"plain", u"plain"},
      {"Caf\xC3\xA9", u"Caf\u00E9"},  // UTF-8
      {"Caf\xE9", u"Caf\u00E9"},      // Windows-1252
      {"\x80 \x93quoted\x94", u"\u20AC \u201Cquoted\u201D"},
      {"\xC3", u"\u00C3"},                      // truncated sequence
      {"\xC0\xAF", u"\u00C0\u00AF"},            // overlong form
      {"\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},  // encoded surrogate
      {"\xF0\x9F\x98\x80!", u"\U0001F600!"},    // outside the basic plane
      {"\x81\x8D", u"\u0081\u008D"},            // unassigned in Windows-1252
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeDisplayText(c.bytes), QString::fromStdU16String(c.expected)) << c.bytes;

  RecordingDc dc;
  dc.SelectFont(Font(-30));
  EXPECT_EQ(dc.GetTextExtentPoint32("Caf\xE9"), dc.GetTextExtentPoint32("Caf\xC3\xA9"));
  EXPECT_EQ(dc.GetTextExtentPoint32("\x80"), dc.GetTextExtentPoint32("\xE2\x82\xAC"));
}

// DrawText places lines by the rectangle and the flags; with the y axis up the lines still run
// down the page.
TEST(DcText, DrawTextPlacesLines) {
  for (int mode : {kMmText, kMmLoEnglish}) {
    SCOPED_TRACE(mode);
    const int32_t down = mode == kMmText ? 1 : -1;
    RecordingDc dc;
    dc.SetMapMode(mode);
    dc.SelectFont(Font(-20));
    const DcSize one = dc.GetTextExtentPoint32("One");
    const DcSize longer = dc.GetTextExtentPoint32("Longer line");

    util::Rect rect{10, 0, 310, 100 * down};
    EXPECT_EQ(dc.DrawText("One", &rect, kDtCenter | kDtVCenter | kDtSingleLine), one.cy);
    ASSERT_EQ(dc.CallsNamed("TextOut").size(), 1u);
    EXPECT_EQ(dc.CallsNamed("TextOut")[0].args,
              (std::vector<int32_t>{10 + (300 - one.cx) / 2, down * ((100 - one.cy) / 2)}));

    dc.Clear();
    EXPECT_EQ(dc.DrawText("One\r\nLonger line", &rect, kDtRight), 2 * one.cy);
    auto calls = dc.CallsNamed("TextOut");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (std::vector<int32_t>{310 - one.cx, 0}));
    EXPECT_EQ(calls[0].text, "One");
    EXPECT_EQ(calls[1].args, (std::vector<int32_t>{310 - longer.cx, down * one.cy}));
    EXPECT_EQ(calls[1].text, "Longer line");

    dc.Clear();
    util::Rect bottom{0, 0, 300, 100 * down};
    dc.DrawText("One", &bottom, kDtBottom | kDtSingleLine);
    EXPECT_EQ(dc.CallsNamed("TextOut")[0].args, (std::vector<int32_t>{0, down * (100 - one.cy)}));

    dc.Clear();
    util::Rect calc{5, 7, 5, 7};
    EXPECT_EQ(dc.DrawText("One\nLonger line", &calc, kDtCalcRect), 2 * one.cy);
    EXPECT_EQ(calc, (util::Rect{5, 7, 5 + longer.cx, 7 + down * 2 * one.cy}));
    EXPECT_TRUE(dc.CallsNamed("TextOut").empty());
    EXPECT_EQ(dc.DrawText("x", nullptr, 0), 0);
  }
}

TEST(DcText, DrawTextClipsToItsRectangle) {
  for (uint32_t extra : {0u, kDtNoClip}) {
    QImage image = WhiteImage(400, 60);
    {
      ImageDc dc(&image);
      dc.SelectFont(Font(-30));
      dc.SetBkMode(kTransparent);
      util::Rect rect{10, 10, 60, 50};
      dc.DrawText("A much longer text than fits", &rect, kDtSingleLine | extra);
      EXPECT_FALSE(dc.DeviceClip().has_value());  // the clip is its own
    }
    QRect ink = InkBox(image);
    if (extra == 0) {
      EXPECT_LT(ink.right(), 60);
    } else {
      EXPECT_GT(ink.right(), 200);
    }
  }
}

TEST(DcText, CenterTextBlockCentresTheWidestLine) {
  RecordingDc dc;
  dc.SelectFont(Font(-20));
  DcSize shorter = dc.GetTextExtentPoint32("ab");
  DcSize longer = dc.GetTextExtentPoint32("a longer line");
  util::Rect block = CenterTextBlock(dc, "ab\na longer line", util::Rect{0, 0, 301, 100});
  EXPECT_EQ(block.Width(), longer.cx);
  EXPECT_EQ(block.Height(), 2 * std::max(shorter.cy, longer.cy));
  EXPECT_EQ(block.left, (301 - longer.cx) / 2);
  EXPECT_EQ(block.top, (100 - block.Height()) / 2);
}

}  // namespace
}  // namespace vellumora::render
