// A shaped line drawn whole gives exactly TextOut's pixels, whatever the text holds, or says
// that the painter places its glyphs otherwise; the kinds of text labels hold match TextOut.

#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <string>
#include <vector>

#include "render/dc/FontCache.h"
#include "render/dc/ImageDc.h"
#include "render/dc/ShapedLine.h"

namespace vellumora::render {
namespace {

std::string Hex(const std::string& text) {
  std::string hex;
  for (unsigned char c : text) {
    hex += "0123456789ABCDEF"[c >> 4];
    hex += "0123456789ABCDEF"[c & 15];
    hex += ' ';
  }
  return hex;
}

// The text drawn at (13, 17) on a 100-dpi image, by TextOut or as a shaped line; a null image
// when the shaped line says that TextOut places it otherwise.
QImage Drawn(const LogFont& font, const std::string& text, bool shaped) {
  QImage image(700, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  ImageDc dc(&image, 100, 100);
  dc.SelectFont(font);
  dc.SetBkMode(kTransparent);
  if (shaped) {
    FontCache fonts;
    ShapedLine line(text, fonts.Resolve(font).font);
    if (!line.MatchesTextOut()) return QImage();
    dc.DrawShapedLine(13, 17, line, line.Whole());
  } else {
    dc.TextOut(13, 17, text);
  }
  return image;
}

const LogFont kFonts[] = {LogFont{"Arial", -17}, LogFont{"Courier New", -11},
                          LogFont{"Tahoma", -23, 700, true, true, true}};

// Texts of the kinds labels hold, each in every font: all drawn as TextOut draws them.
TEST(ShapedLine, TheKindsOfLabelTextMatchTextOut) {
  const std::string texts[] = {
      "Vellumora Ltd., 12 Harbour Street",
      "office affine \xC3\xA9t\xC3\xA9 Stra\xC3\x9F"
      "e \x80\x93 \x93quoted\x94",
      "Name\tStreet\tTown\t\tPost code",
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D 12 (\xD7\x90)",
      "label \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 123 sheet",
      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 "
      "\xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85",
      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\r\n\xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84"
      "\xD9\x85\r\n",
      "\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xB1\xD9\x88\xD9\x85",  // Persian, with a zero-width
                                                               // non-joiner
      "first line\r\nsecond line\r\nthird",
      "harbour\x01label\x02of\x1fx\x7f.",
      "Cafe\xCC\x81 re\xCC\x81sume\xCC\x81 A\xCC\x8A",
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83"
      "\x88 abc",
      "soft\xC2\xADhyphen and a last one\xC2\xAD",
      "line\xE2\x80\xA8separator and paragraph\xE2\x80\xA9separator",
      "\xC5\x81\xC3\xB3" "d\xC5\xBA, ul. \xC5\x9Awi\xC4\x99tej 5",  // Polish
      "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0, \xD1\x83\xD0\xBB. 5",  // Cyrillic
      "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xE2\x80\x93 \xE2\x82\xAC 5",  // Greek
  };
  for (const LogFont& font : kFonts) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(font.face + " " + text);
      const QImage shaped = Drawn(font, text, true);
      ASSERT_FALSE(shaped.isNull());
      EXPECT_TRUE(shaped == Drawn(font, text, false));
    }
  }
}

// Pieces a label line may hold: letters of the label font and of fallback fonts, digits and
// brackets, spaces, control and format characters, line and paragraph ends, combining marks.
const std::vector<std::string>& Pieces() {
  static const std::vector<std::string> pieces = {
      "a",
      "Wo",
      "ffi",
      " ",
      "1",
      "(",
      ")",
      "\xC3\xA9",
      "\xD7\xA9",
      "\xD7\x9D",
      "\xD9\x85",
      "\xD8\xB1",
      "\xE6\x97\xA5",
      "\xCE\xA9",
      "\t",
      "\r",
      "\n",
      "\x0b",
      "\x0c",
      "\x01",
      "\x7f",
      "\xC2\xA0",
      "\xC2\xAD",
      "\xE2\x80\x8B",
      "\xE2\x80\x8C",
      "\xE2\x80\x8D",
      "\xE2\x80\x8F",
      "\xE2\x80\xA8",
      "\xE2\x80\xA9",
      "\xCC\x81",
      "\xCD\x9F",
      "\x93",
  };
  return pieces;
}

// Random lines of those pieces: a line that says it matches TextOut draws TextOut's pixels.
TEST(ShapedLine, ALineThatMatchesTextOutDrawsItsPixels) {
  std::mt19937 random(20261213);
  for (int i = 0; i < 1500; ++i) {
    std::string text;
    const size_t pieces = 1 + random() % 9;
    for (size_t p = 0; p < pieces; ++p) text += Pieces()[random() % Pieces().size()];
    const LogFont& font = kFonts[i % 3];
    const QImage shaped = Drawn(font, text, true);
    if (shaped.isNull()) continue;
    EXPECT_TRUE(shaped == Drawn(font, text, false)) << font.face << ": " << Hex(text);
  }
}

}  // namespace
}  // namespace vellumora::render
