// A shaped line drawn whole gives exactly TextOut's pixels, whatever the text holds, or says
// that the painter places its glyphs otherwise; the kinds of text labels hold match TextOut.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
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

// The line's glyphs in drawing order: index and place.
std::vector<std::pair<quint32, QPointF>> Glyphs(ShapedLine& line) {
  std::vector<std::pair<quint32, QPointF>> glyphs;
  for (const QGlyphRun& run : line.Whole().runs) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) glyphs.emplace_back(indexes[i], positions[i]);
  }
  return glyphs;
}

// The shaped line drawn whole at (13, 17) on a 100-dpi image, whether or not TextOut would
// place it so.
QImage DrawnShaped(const LogFont& font, const std::string& text) {
  QImage image(900, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  ImageDc dc(&image, 100, 100);
  dc.SelectFont(font);
  dc.SetBkMode(kTransparent);
  FontCache fonts;
  ShapedLine line(text, fonts.Resolve(font).font);
  dc.DrawShapedLine(13, 17, line, line.Whole());
  return image;
}

std::string Times(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// A long run of characters that take no room (zero-width spaces, direction marks, non-joiners,
// combining marks on one letter) piles up their glyphs at one place, where only the first few
// dozen are kept; the letters after the run are all kept, each where a short run puts it, and a
// run of invisible characters draws what a short one draws. The pile itself stays bounded: a
// letter under 100,000 accents that the face puts on one another keeps a few dozen of them (an
// oblique face climbs each accent up and to the right of the one before, off the line, where a
// label draws only the few that reach it).
TEST(ShapedLine, LettersAfterALongRunOfInvisibleCharactersOrMarksAreKept) {
  struct Case {
    const char* what;
    std::string before;
    std::string piece;
    std::string after;
    bool invisible;
  };
  const Case cases[] = {
      {"zero-width spaces", "Label", "\xE2\x80\x8B", "XQ end", true},
      {"left-to-right marks", "Label", "\xE2\x80\x8E", "XQ end", true},
      {"zero-width non-joiners", "Label", "\xE2\x80\x8C", "XQ end", true},
      {"right-to-left marks in Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xE2\x80\x8F",
       "\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D 12", true},
      {"zero-width spaces beside a fallback font's letters", "\xE6\x97\xA5 Label", "\xE2\x80\x8B",
       "XQ end", true},
      {"acute accents on one letter", "e", "\xCC\x81", "lXQ", false},
      {"dots below on one letter", "Label e", "\xCC\xA3", "lXQ end", false},
  };
  for (const LogFont& font : kFonts) {
    FontCache fonts;
    const QFont& qfont = fonts.Resolve(font).font;
    for (const Case& c : cases) {
      SCOPED_TRACE(font.face + ", " + c.what);
      ShapedLine short_run(c.before + Times(c.piece, 3) + c.after, qfont);
      const std::vector<std::pair<quint32, QPointF>> expected = Glyphs(short_run);
      ShapedLine tail(c.after, qfont);
      const size_t tail_glyphs = tail.GlyphCount();
      ASSERT_GE(expected.size(), tail_glyphs);
      for (int count : {70, 1000}) {
        SCOPED_TRACE(count);
        const std::string text = c.before + Times(c.piece, count) + c.after;
        ShapedLine line(text, qfont);
        const std::vector<std::pair<quint32, QPointF>> glyphs = Glyphs(line);
        ASSERT_GE(glyphs.size(), tail_glyphs);
        EXPECT_TRUE(std::equal(glyphs.end() - static_cast<ptrdiff_t>(tail_glyphs), glyphs.end(),
                               expected.end() - static_cast<ptrdiff_t>(tail_glyphs)));
        if (c.invisible) {
          EXPECT_LE(line.GlyphCount(), expected.size() + 70);
          EXPECT_TRUE(DrawnShaped(font, text) ==
                      DrawnShaped(font, c.before + Times(c.piece, 3) + c.after));
        }
      }
    }
  }
  FontCache fonts;
  ShapedLine stacked("a" + Times("\xCC\x81", 100000) + "b", fonts.Resolve(kFonts[0]).font);
  EXPECT_LE(stacked.GlyphCount(), 70u);
}

}  // namespace
}  // namespace vellumora::render
