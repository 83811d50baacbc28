/*
 * Checks the PCX codec against hand-built files. Pcx() writes a 128-byte header from a Header and
 * appends the caller's bytes, so each test spells out its pixel data, run-length codes and
 * trailing palette. Decoding tests read the file's first line through TopRow, because the decoded
 * image holds that line at the highest y. Failure cases compare LastError() with exact messages.
 * Encoding tests check exact bytes at fixed offsets and then decode the result again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "imagelib/PxImage.h"

namespace vellumora::imagelib {
namespace {

using testkit::ByteWriter;

// Initialisers like Header{2, 4, 1, 1, 2} fill bits, width, height, planes and bytes_per_line in
// that order. The defaults describe one line of four 8-bit pixels in one plane.
struct Header {
  int bits = 8;
  int width = 4;
  int height = 1;
  int planes = 1;
  int bytes_per_line = 4;
  std::string map = {};  // 16 entries of red, green, blue
  int x_min = 0;
  int dpi = 150;
};

std::string Pcx(const Header& h, const std::string& data) {
  ByteWriter w;
  // BrokenFiles changes byte 0 to get "Not a PCX file" and byte 2 to get the encoding error. The
  // window runs from x_min to x_min + width - 1 and from 0 to height - 1, so width 4 gives an x
  // max of 3.
  w.Bytes({10, 5, 1, h.bits}).U16(h.x_min).U16(0).U16(h.x_min + h.width - 1).U16(h.height - 1);
  w.U16(h.dpi).U16(h.dpi);
  std::string map = h.map;
  // Cut or padded with zeros to 48 bytes (16 entries), so the header size never depends on map.
  map.resize(48, '\0');
  // The last fields bring the header to 128 bytes, with planes at offset 65, as PcxEncode checks.
  w.Raw(map).U8(0).U8(h.planes).U16(h.bytes_per_line).U16(1).Zeros(58);
  return w.bytes + data;
}

std::string GreyMap256() {
  // 0x0C is the signature byte that must come before the 768 palette bytes. Each entry is the grey
  // i, i, i, which HasGreyRamp checks.
  std::string map(1, '\x0C');
  for (int i = 0; i < 256; ++i) map += std::string(3, static_cast<char>(i));
  return map;
}

bool Decode(const std::string& bytes, PxImage* image) {
  return testkit::DecodeBytes(bytes, ImageFormat::kPcx, image);
}

std::vector<int> TopRow(const PxImage& image) {
  std::vector<int> row;
  for (int x = 0; x < image.Width(); ++x) row.push_back(image.IndexAt(x, image.Height() - 1));
  return row;
}

TEST(PcxDecode, RunsLiteralsAndAnEmptyRun) {
  // 0xC0 repeats nothing but still takes its value byte.
  const std::string data = std::string("\xC2\x07\xC0\x55\x03\xC1\xC8", 7) + GreyMap256();
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(Decode(Pcx(Header{}, data), &image)) << image.LastError();
  EXPECT_EQ(TopRow(image), (std::vector<int>{7, 7, 3, 0xC8}));
  EXPECT_TRUE(image.HasGreyRamp());
  EXPECT_EQ(image.Info().x_dpi, 150);
  EXPECT_EQ(image.Header().x_pels_per_meter, 3780);  // left as it was
}

TEST(PcxDecode, RunsMayCrossLinesButNotTheImageEnd) {
  Header h;
  h.height = 2;
  PxImage image(ImageFormat::kNone);
  // C6 02 is six 2s: four fill the first line, and two spill into the line at y = 0. The literals
  // 01 01 then finish it, giving 2, 2, 1, 1.
  ASSERT_TRUE(Decode(Pcx(h, std::string("\xC6\x02\x01\x01", 4) + GreyMap256()), &image));
  EXPECT_EQ(TopRow(image), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(image.IndexAt(1, 0), 2);
  EXPECT_EQ(image.IndexAt(2, 0), 1);

  // C9 asks for nine pixels when the image has only eight.
  EXPECT_FALSE(Decode(Pcx(h, std::string("\xC9\x02", 2) + GreyMap256()), &image));
  EXPECT_STREQ(image.LastError(), "repeat count spans end of image");
}

TEST(PcxDecode, PlaneLayouts) {
  // In "three one-bit planes", planes 0, 1 and 2 hold 0x80, 0x40 and 0x20, giving pixels 1, 2 and
  // 4. In "four one-bit planes", C1 C0 writes 0xC0 as a run of one: pixel 0 has only plane 0 (1),
  // and pixel 1 has all four planes (15).
  struct Case {
    const char* name;
    Header header;
    std::string data;
    int bits;
    std::vector<int> indices;
  } cases[] = {
      {"two bits in one plane", Header{2, 4, 1, 1, 2}, std::string("\x1B\0", 2), 4, {0, 1, 2, 3}},
      {"four bits in one plane", Header{4, 3, 1, 1, 2}, std::string("\x12\x30", 2), 4, {1, 2, 3}},
      {"three one-bit planes",
       Header{1, 3, 1, 3, 2},
       std::string("\x80\0\x40\0\x20\0", 6),
       4,
       {1, 2, 4}},
      {"four one-bit planes",
       Header{1, 2, 1, 4, 2},
       std::string("\xC1\xC0\0\x40\0\x40\0\x40\0", 9),
       4,
       {1, 15}},
      {"one bit, black and white",
       Header{1, 10, 1, 1, 2},
       std::string("\x81\x40", 2),
       1,
       {1, 0, 0, 0, 0, 0, 0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(Pcx(c.header, c.data), &image)) << image.LastError();
    // Every layout except one plane of one bit comes out at 4 bits per pixel.
    EXPECT_EQ(image.BitsPerPixel(), c.bits);
    EXPECT_EQ(TopRow(image), c.indices);
  }
}

TEST(PcxDecode, FourPlanesOfEightBitsCarryAlpha) {
  Header h;
  h.width = 2;
  h.planes = 4;
  h.bytes_per_line = 2;
  PxImage image(ImageFormat::kNone);
  // Each line holds red, green, blue and alpha planes of two bytes each. Pixel 1 is 0x11, 0x21,
  // 0x31, and PxRgbQuad lists blue first. No palette follows, since the image is true colour.
  ASSERT_TRUE(Decode(Pcx(h, std::string("\x10\x11\x20\x21\x30\x31\x40\x41", 8)), &image));
  EXPECT_EQ(image.ColourAt(1, 0), (PxRgbQuad{0x31, 0x21, 0x11, 0}));
  EXPECT_EQ(image.AlphaAt(0, 0), 0x40);
}

TEST(PcxDecode, BrokenFiles) {
  std::string not_pcx = Pcx(Header{}, "");
  not_pcx[0] = 11;
  std::string other_encoding = Pcx(Header{}, "");
  other_encoding[2] = 0;
  std::string reversed = Pcx(Header{}, "");
  reversed[4] = 9;  // x min beyond x max
  // "short" is under the 128-byte header. "lines too short" needs 40 bytes per line but declares
  // 4. "data ends" gives 2 of 4 bytes. "no palette signature" has 0 where 0x0C belongs. "palette
  // cut short" has just one palette byte.
  struct Case {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"short", std::string(100, '\x0A'), "Can't read PCX image"},
      {"manufacturer", not_pcx, "Error: Not a PCX file"},
      {"encoding", other_encoding, "PCX file has unknown encoding scheme"},
      {"five planes", Pcx(Header{1, 4, 1, 5, 2}, ""), "Can't handle image with more than 4 planes"},
      {"two planes of 4 bits", Pcx(Header{4, 4, 1, 2, 2}, ""),
       "Can't handle more than 1 bit per pixel"},
      {"x min beyond x max", reversed, "corrupted PCX header"},
      {"lines too short for the width", Pcx(Header{8, 40, 1, 1, 4}, ""), "corrupted PCX header"},
      {"data ends", Pcx(Header{}, "\x01\x02"), "corrupted PCX"},
      {"no palette signature", Pcx(Header{}, std::string(4, '\x01') + std::string(769, '\0')),
       "bad color map signature"},
      {"palette cut short", Pcx(Header{}, std::string(4, '\x01') + "\x0C\x01"),
       "bad color map signature"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    EXPECT_FALSE(Decode(c.file, &image));
    EXPECT_STREQ(image.LastError(), c.message);
  }
}

TEST(PcxEncode, HeaderAndRunLengthBytes) {
  PxImage image(3, 1, 8, ImageFormat::kBmp);
  image.SetIndexAt(0, 0, 0xC5);  // must go as a run of one
  image.SetIndexAt(1, 0, 7);
  image.SetIndexAt(2, 0, 7);
  image.SetResolutionX(300);
  const std::string file = testkit::EncodeToBytes(image, ImageFormat::kPcx);
  ASSERT_GT(file.size(), 128u);
  EXPECT_EQ(file.substr(0, 16),
            ByteWriter().Bytes({10, 5, 1, 8}).U16(0).U16(0).U16(2).U16(0).U16(300).U16(96).bytes);
  EXPECT_EQ(file[65], 1);                                       // planes
  EXPECT_EQ(file.substr(66, 4), std::string("\x04\0\0\0", 4));  // even line length, palette info 0
  EXPECT_EQ(file.substr(128, 5), std::string("\xC1\xC5\xC2\x07\x00", 5));
  EXPECT_EQ(file[133], 12);
  EXPECT_EQ(file.size(), 128u + 5 + 769);

  // Runs stop at 63.
  PxImage wide(100, 1, 8, ImageFormat::kBmp);
  const std::string runs = testkit::EncodeToBytes(wide, ImageFormat::kPcx);
  // 100 zeros: FF 00 is a run of 0xFF - 0xC0 = 63, and E5 00 covers the other 37. 63 + 37 = 100.
  EXPECT_EQ(runs.substr(128, 4), std::string("\xFF\0\xE5\0", 4));
}

TEST(PcxEncode, TwoColourImagesAreWrittenWithZeroAsTheDarkColour) {
  PxImage image(9, 1, 1, ImageFormat::kBmp);
  image.SetPaletteEntry(0, 255, 255, 255);
  image.SetPaletteEntry(1, 0, 0, 0);
  image.SetIndexAt(0, 0, 1);  // black
  const std::string file = testkit::EncodeToBytes(image, ImageFormat::kPcx);
  // The palette is written black first even though image entry 0 is white, so every bit is
  // inverted.
  EXPECT_EQ(file.substr(16, 6), std::string("\0\0\0\xFF\xFF\xFF", 6));
  // Bits: pixel 0 dark (0), the rest light (1), then zero padding to the even line length.
  EXPECT_EQ(file.substr(128), std::string("\x7F\x80", 2));
  PxImage back(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(file, ImageFormat::kNone, &back));
  // Compared as colours, because the indices in the file are swapped.
  EXPECT_EQ(testkit::PixelsOf(back), testkit::PixelsOf(image));
}

// A 33-pixel width needs line padding at every depth. At 24 bits, alpha is also compared, so it
// must survive as a fourth plane.
TEST(PcxEncode, EveryDepthRoundTrips) {
  for (int bits : {1, 4, 8, 24}) {
    SCOPED_TRACE(bits);
    PxImage image(ImageFormat::kBmp);
    if (bits == 24) {
      testkit::FillRgbImage(&image, testkit::TestPicture(33, 7));
      image.AlphaMake();
      image.AlphaPut(3, 3, 9);
    } else {
      image.Create(33, 7, bits, ImageFormat::kBmp);
      testkit::FillPaletteImage(&image);
      if (bits == 1) {
        image.SetPaletteEntry(0, 0, 0, 0);
        image.SetPaletteEntry(1, 255, 255, 255);
      }
    }
    PxImage back(ImageFormat::kNone);
    ASSERT_TRUE(testkit::DecodeBytes(testkit::EncodeToBytes(image, ImageFormat::kPcx),
                                     ImageFormat::kNone, &back));
    EXPECT_EQ(testkit::PixelsOf(back, bits == 24), testkit::PixelsOf(image, bits == 24));
  }
}

}  // namespace
}  // namespace vellumora::imagelib
