// The colour under a picked pixel, for every bitmap layout the bitmap checks accept: the
// image editor picks transparent colours with it.

#include <gtest/gtest.h>

#include <optional>

#include "support/BmpFixture.h"
#include "util/Dib.h"
#include "util/DibPixels.h"

namespace vellumora::util {
namespace {

using testing::BmpFields;
using testing::MakeBmp;

struct PixelCase {
  const char* name;
  BmpFields fields;
  // The byte at (stored line, byte offset); everything else is 0.
  int line;
  int byte;
  uint8_t value;
  int x;
  int y;  // from the top
  std::optional<ColorRef> expected;
  // A second byte, for pixels that span two.
  int byte2 = -1;
  uint8_t value2 = 0;
};

BmpFields Fields(int width, int height, uint16_t bits, uint32_t clr_used = 0, bool masks = false) {
  BmpFields fields;
  fields.width = width;
  fields.height = height;
  fields.bit_count = bits;
  fields.clr_used = clr_used;
  fields.masks = masks;
  fields.compression = masks ? 3 : 0;
  return fields;
}

TEST(PixelColorTest, ReadsEveryLayoutTheBitmapChecksAccept) {
  // The fixture's palettes are grey ramps: entry i of n is i * 255 / (n - 1).
  const PixelCase cases[] = {
      // 1 bit, odd width, bottom-up: the top row is the last stored line; x = 8 is bit 7 of
      // byte 1.
      {"1-bit top row, ninth pixel", Fields(9, 2, 1), 1, 1, 0x80, 8, 0, 0xFFFFFF},
      {"1-bit bottom row stays black", Fields(9, 2, 1), 1, 1, 0x80, 8, 1, 0x000000},
      {"1-bit neighbour stays black", Fields(9, 2, 1), 1, 1, 0x80, 7, 0, 0x000000},
      // 4 bits, top-down: x = 1 is the low nibble of byte 0.
      {"4-bit low nibble, top-down", Fields(3, -2, 4), 0, 0, 0x05, 1, 0, 0x555555},
      {"4-bit high nibble, top-down", Fields(3, -2, 4), 0, 0, 0x50, 0, 0, 0x555555},
      {"8-bit odd width, bottom-up", Fields(5, 3, 8), 2, 4, 200, 4, 0, 0xC8C8C8},
      {"8-bit index beyond the table", Fields(5, 3, 8, 2), 2, 4, 7, 4, 0, std::nullopt},
      // 16 bits 5-5-5: red all on is 0x7C00 (bytes 00 7C), scaled to 255.
      {"16-bit 5-5-5 red", Fields(3, 1, 16), 0, 5, 0x7C, 2, 0, 0x0000FF, 4, 0x00},
      {"16-bit 5-5-5 blue 16 of 31", Fields(3, 1, 16), 0, 0, 0x10, 0, 0, 0x840000},
      // Bit fields 5-6-5 (the fixture's masks): green all on is 0x07E0.
      {"16-bit 5-6-5 green", Fields(3, 1, 16, 0, true), 0, 0, 0xE0, 0, 0, 0x00FF00, 1, 0x07},
      // 24 bits with a padded row: blue, green, red bytes of x = 2 at bytes 6..8 (a COLORREF
      // holds red in its low byte).
      {"24-bit odd width", Fields(3, 2, 24), 0, 6, 0x10, 2, 1, 0x100030, 8, 0x30},
      {"32-bit blue, green, red, unused", Fields(2, 1, 32), 0, 4, 0x40, 1, 0, 0x400000, 7, 0xFF},
      {"outside the bitmap", Fields(3, 2, 24), 0, 0, 0, 3, 0, std::nullopt},
      {"above the top", Fields(3, 2, 24), 0, 0, 0, 0, -1, std::nullopt},
  };
  for (const PixelCase& c : cases) {
    const std::string bytes = MakeBmp(c.fields, [&c](int line, int byte) -> uint8_t {
      if (line != c.line) return 0;
      if (byte == c.byte) return c.value;
      if (byte == c.byte2) return c.value2;
      return 0;
    });
    Dib dib;
    ASSERT_TRUE(dib.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        << c.name;
    EXPECT_EQ(PixelColorAt(dib, c.x, c.y), c.expected) << c.name;
  }
}

// A file's bit-field mask need not be one run of bits; the channel is still 0..255.
TEST(PixelColorTest, ScattersMasksIntoAByteAsTheDrawingDoes) {
  BmpFields fields;
  fields.width = 2;
  fields.height = 1;
  fields.bit_count = 16;
  fields.compression = 3;
  fields.masks = true;
  std::string bytes =
      MakeBmp(fields, [](int, int byte) -> uint8_t { return byte < 2 ? 0x01 : 0x00; });
  testing::PutLe(bytes, 54, 0x0101, 4);  // red: bits 0 and 8
  Dib dib;
  ASSERT_TRUE(dib.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  // Pixel 0 is 0x0101: all of red's bits (255); green (07E0) holds 8 of 63, blue (001F) 1 of 31.
  EXPECT_EQ(PixelColorAt(dib, 0, 0), MakeColorRef(255, 32, 8));
  EXPECT_EQ(PixelColorAt(dib, 1, 0), MakeColorRef(0, 0, 0));
}

}  // namespace
}  // namespace vellumora::util
