// Which lines a label hands whole to the painter's TextOut: only a label's own short text that
// fits it and that the painter lays out as its shaping does: letters of no right-to-left script
// that the face holds. Any other line (a lasting text, one that does not fit, one with a tab, a
// mark, a joiner, a separator, a soft hyphen or a letter from a fallback font) is
// drawn from its shaping, so its tab stops and glyph places are the layout's on every device.

#include <gtest/gtest.h>

#include <string>

#include "render/dc/RecordingDc.h"
#include "render/drawing/TextClipper.h"
#include "util/Rect.h"

namespace vellumora::render {
namespace {

TEST(TextClipper, OnlyShortPlainTextsThatFitGoWholeToTextOut) {
  struct Case {
    const char* what;
    std::string text;
    bool lasting;
    int32_t width;  // the line's measured advance; the label is 1000 units wide
    bool text_out;
  };
  const Case cases[] = {
      {"an address line", "12 Harbour Street", false, 300, true},
      {"Latin-1 letters", "Stra\xC3\x9F" "e na\xC3\xAFve \xC2\xA3 5", false, 300, true},
      {"the same text lasting on many labels", "12 Harbour Street", true, 300, false},
      {"a text wider than its label", "12 Harbour Street", false, 1200, false},
      {"a tab", "ab\tcd", false, 300, false},
      {"a combining mark", "Jose\xCC\x81", false, 300, false},
      {"a soft hyphen", "Harbour\xC2\xADstreet", false, 300, false},
      {"Polish", "\xC5\x81\xC3\xB3" "d\xC5\xBA, ul. \xC5\x9Awi\xC4\x99tej 5", false, 300, true},
      {"Cyrillic", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 12", false, 300, true},
      {"Hebrew, from a fallback font and right to left", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
       false, 300, false},
      {"a zero-width joiner", "ab\xE2\x80\x8D" "cd", false, 300, false},
      {"a line separator", "ab\xE2\x80\xA8" "cd", false, 300, false},
      {"a symbol beyond Latin-1", "Jos\xC3\xA9 \xE2\x98\x85", false, 300, false},
      {"a control character", "ab\x01" "cd", false, 300, false},
      {"Thai", "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA", false, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingDc dc;
    LogFont font;
    font.height = -12;
    font.face = "Arial";
    dc.SelectFont(font);
    TextClipper clipper;
    const util::Rect label{0, 0, 1000, 100};
    dc.Clear();
    clipper.DrawLine(dc, 10, 10, c.text, c.width, label, c.lasting);
    EXPECT_EQ(dc.CallsNamed("TextOut").size(), c.text_out ? 1u : 0u);
    EXPECT_EQ(dc.CallsNamed("ShapedLine").size(), c.text_out ? 0u : 1u);
  }
}

}  // namespace
}  // namespace vellumora::render
