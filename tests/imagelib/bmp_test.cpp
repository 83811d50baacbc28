/*
 * Tests the BMP decoder and encoder by building fixture files byte by byte and decoding them
 * through memory streams, then checking palette indices, colours, header fields and error
 * messages. InfoHeader and BmpFile put together the 40-byte information header and the 14-byte
 * file header around a palette or masks and the pixel bytes, using the little-endian ByteWriter.
 * Decode and Indices read the results back. Cases cover headerless data, bit-field masks, top-down
 * rows, 4- and 8-bit run-length codes, truncated and broken files, the dimensions-only escape and
 * a round trip through the encoder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"

namespace vellumora::imagelib {
namespace {

using testkit::ByteWriter;

// Information header fields with defaults for a 4x2, 8-bit, uncompressed picture at 3780 pixels
// per metre; tests change single fields with designated initialisers.
struct Info {
  uint32_t size = 40;
  int32_t width = 4;
  int32_t height = 2;
  int bits = 8;
  uint32_t compression = 0;
  uint32_t size_image = 0;
  int32_t pels_per_metre = 3780;
  uint32_t colours = 0;
};

// The information header (40 bytes, then zeros up to the size given).
std::string InfoHeader(const Info& info) {
  ByteWriter w;
  // Fields in BITMAPINFOHEADER order: size, width, height, planes (always 1), bits, compression,
  // image size, x and y resolution, colours used, important colours.
  w.U32(info.size).U32(static_cast<uint32_t>(info.width)).U32(static_cast<uint32_t>(info.height));
  w.U16(1).U16(info.bits).U32(info.compression).U32(info.size_image);
  w.U32(static_cast<uint32_t>(info.pels_per_metre)).U32(static_cast<uint32_t>(info.pels_per_metre));
  w.U32(info.colours).U32(0);
  // Extra header bytes are zeros, which tests may overwrite, as with the masks at offset 40 of a
  // 108-byte header.
  if (info.size > 40) w.Zeros(info.size - 40);
  return w.bytes;
}

// A whole file: file header, information header, the rest (palette, masks), pixels.
std::string BmpFile(const Info& info, const std::string& before_pixels, const std::string& pixels) {
  const std::string header = InfoHeader(info);
  ByteWriter w;
  // File size and pixel offset are summed from the pieces: a four-entry palette puts the pixels at
  // 14 + 40 + 16 = 70.
  w.Raw("BM").U32(static_cast<uint32_t>(14 + header.size() + before_pixels.size() + pixels.size()));
  w.U32(0).U32(static_cast<uint32_t>(14 + header.size() + before_pixels.size()));
  return w.bytes + header + before_pixels + pixels;
}

// Entry i is grey i*10; for larger i, U8 keeps only the low byte.
std::string GreyPalette(int n) {
  ByteWriter w;
  for (int i = 0; i < n; ++i) w.Bytes({i * 10, i * 10, i * 10, 0x55});  // reserved set on purpose
  return w.bytes;
}

// The DecodeBytes result is ignored; callers check IsValid and LastError instead.
std::unique_ptr<PxImage> Decode(const std::string& bytes, ImageFormat type = ImageFormat::kBmp) {
  auto image = std::make_unique<PxImage>(ImageFormat::kNone);
  testkit::DecodeBytes(bytes, type, image.get());
  return image;
}

// Palette indices row by row from the bottom.
std::vector<std::vector<int>> Indices(const PxImage& image) {
  std::vector<std::vector<int>> rows;
  for (int y = 0; y < image.Height(); ++y) {
    rows.emplace_back();
    for (int x = 0; x < image.Width(); ++x) rows.back().push_back(image.IndexAt(x, y));
  }
  return rows;
}

// The data starts straight with the information header, and both an explicit BMP request and kNone
// must recognise it. The bottom row decodes as 1 2 3 0 and the top as 3 2 1 0, and the palette's
// reserved byte 0x55 must come back as 0.
TEST(BmpDecode, InformationHeaderWithoutFileHeaderDecodes) {
  Info info{.colours = 4};
  const std::string pixels("\x01\x02\x03\x00\x03\x02\x01\x00", 8);
  const std::string file = InfoHeader(info) + GreyPalette(4) + pixels;
  for (ImageFormat type : {ImageFormat::kBmp, ImageFormat::kNone}) {
    const auto decoded_image = Decode(file, type);
    const PxImage& image = *decoded_image;
    ASSERT_TRUE(image.IsValid()) << image.LastError();
    EXPECT_EQ(image.Type(), ImageFormat::kBmp);
    EXPECT_EQ(Indices(image), (std::vector<std::vector<int>>{{1, 2, 3, 0}, {3, 2, 1, 0}}));
    EXPECT_EQ(image.PaletteEntry(2), (PxRgbQuad{20, 20, 20, 0}));  // reserved cleared
  }
}

// With compression 0 a 16-bit pixel is 5-5-5, so 0x7FFF gives 31 in each field, scaled to 31 << 3
// = 248. With compression 3 the masks follow the header: 5-6-5 green 0x07E0 gives 63 << 2 = 252,
// and 4-4-4 0x0F21 gives red 15, green 2, blue 1, each shifted up by 4. Quads compare blue first,
// and these pixels decode to 24 bits.
TEST(BmpDecode, SixteenBitPixelsReadTheirMasks) {
  struct Case {
    const char* name;
    uint32_t compression;
    std::vector<uint32_t> masks;
    uint16_t word;
    PxRgbQuad expected;
  } cases[] = {
      {"no masks is 5-5-5", 0, {}, 0x7FFF, {248, 248, 248, 0}},
      {"5-5-5 green", 0, {}, 0x03E0, {0, 248, 0, 0}},
      {"5-6-5 green", 3, {0xF800, 0x07E0, 0x001F}, 0x07E0, {0, 252, 0, 0}},
      {"5-6-5 red", 3, {0xF800, 0x07E0, 0x001F}, 0xF800, {0, 0, 248, 0}},
      {"4-4-4", 3, {0x0F00, 0x00F0, 0x000F}, 0x0F21, {16, 32, 240, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Info info{.width = 3, .height = 1, .bits = 16, .compression = c.compression};
    ByteWriter masks;
    for (uint32_t m : c.masks) masks.U32(m);
    ByteWriter row;
    row.U16(c.word).U16(0).U16(c.word).U16(0);  // 3 pixels padded to 8 bytes
    const auto decoded_image = Decode(BmpFile(info, masks.bytes, row.bytes));
    const PxImage& image = *decoded_image;
    ASSERT_TRUE(image.IsValid()) << image.LastError();
    EXPECT_EQ(image.BitsPerPixel(), 24);
    EXPECT_EQ(image.ColourAt(0, 0), c.expected);
    EXPECT_EQ(image.ColourAt(1, 0), PxRgbQuad{});
    EXPECT_EQ(image.ColourAt(2, 0), c.expected);
  }
}

TEST(BmpDecode, LargerHeadersCarryTheirMasks) {
  // A 108-byte header with masks for bytes in red, green, blue, alpha order.
  Info info{.size = 108, .width = 2, .height = 1, .bits = 32, .compression = 3};
  std::string header = InfoHeader(info);
  ByteWriter masks;
  masks.U32(0x000000FF).U32(0x0000FF00).U32(0x00FF0000).U32(0xFF000000);
  // The four masks fill header bytes 40..55, replacing InfoHeader's zero padding.
  header.replace(40, 16, masks.bytes);
  ByteWriter file;
  // The file size field is 0; the pixels start at 14 + 108 = 122.
  file.Raw("BM").U32(0).U32(0).U32(14 + 108);
  file.Raw(header).Bytes({10, 20, 30, 255, 40, 50, 60, 0});
  const auto decoded_image = Decode(file.bytes);
  const PxImage& image = *decoded_image;
  ASSERT_TRUE(image.IsValid()) << image.LastError();
  // Under these masks the first pixel's bytes 10, 20, 30 are red, green, blue, so the quad reads
  // 30, 20, 10, and its alpha byte 255 does not appear in the colour.
  EXPECT_EQ(image.ColourAt(0, 0), (PxRgbQuad{30, 20, 10, 0}));
  EXPECT_EQ(image.ColourAt(1, 0), (PxRgbQuad{60, 50, 40, 0}));
}

// A negative height stores rows top first; the decoder reports height 3 and puts the file's first
// row at RowPointer(2), the top of its bottom-up rows.
TEST(BmpDecode, TopDownFilesHaveTheirFirstRowOnTop) {
  for (int bits : {8, 24}) {
    SCOPED_TRACE(bits);
    Info info{.width = 1, .height = -3, .bits = bits};
    const std::string palette = bits == 8 ? GreyPalette(256) : "";
    // One pixel a row, padded to 4 bytes: its first byte is 1, 2, 3 (an index, or blue).
    const std::string pixels("\x01\0\0\0\x02\0\0\0\x03\0\0\0", 12);
    const auto decoded_image = Decode(BmpFile(info, palette, pixels));
    const PxImage& image = *decoded_image;
    ASSERT_TRUE(image.IsValid()) << image.LastError();
    EXPECT_EQ(image.Height(), 3);
    EXPECT_EQ(image.RowPointer(2)[0], 1);  // the top row is the first in the file
    EXPECT_EQ(image.RowPointer(0)[0], 3);
  }
}

// The end-of-line code leaves the rest of row 1 zero. The delta starts after the two 5s at row 1,
// column 2, so 3 right and 1 up lands on row 2, column 5.
TEST(BmpDecode, EightBitRunLengthCodes) {
  Info info{.width = 6, .height = 4, .compression = 1, .colours = 16};
  ByteWriter rle;
  rle.Bytes({3, 1});              // row 0: three 1s
  rle.Bytes({0, 3, 2, 3, 4, 0});  // three literal bytes, padded to even
  rle.Bytes({0, 0});              // end of line
  rle.Bytes({2, 5});              // row 1: two 5s
  rle.Bytes({0, 2, 3, 1});        // delta: 3 right, 1 up -> row 2, column 5
  rle.Bytes({1, 6, 4, 7});        // a 6, then 7s beyond the right edge are dropped
  rle.Bytes({0, 0, 8, 9});        // row 3: eight 9s, six fit
  rle.Bytes({0, 1});              // end of bitmap
  rle.Bytes({4, 4});              // never read
  const auto decoded_image = Decode(BmpFile(info, GreyPalette(16), rle.bytes));
  const PxImage& image = *decoded_image;
  ASSERT_TRUE(image.IsValid()) << image.LastError();
  EXPECT_EQ(Indices(image),
            (std::vector<std::vector<int>>{
                {1, 1, 1, 2, 3, 4}, {5, 5, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 6}, {9, 9, 9, 9, 9, 9}}));
}

// In 4-bit runs the count is in pixels, alternating the byte's high and low nibbles, so 5 pixels
// of 0x12 give 1 2 1 2 1. In row 1 the literal fills columns 0..2, and the delta moves from column
// 3 to 4, the low nibble of a byte, where the 7 lands while column 3 stays 0.
TEST(BmpDecode, FourBitRunLengthCodesIncludingAnOddDelta) {
  Info info{.width = 5, .height = 2, .bits = 4, .compression = 2, .colours = 16};
  ByteWriter rle;
  rle.Bytes({5, 0x12});  // run alternates the byte's nibbles
  rle.Bytes({0, 0});
  rle.Bytes({0, 3, 0x34, 0x50});  // three literal nibbles in two bytes, already even
  rle.Bytes({0, 2, 1, 0});        // one column right
  rle.Bytes({1, 0x70});
  rle.Bytes({0, 1});
  const auto decoded_image = Decode(BmpFile(info, GreyPalette(16), rle.bytes));
  const PxImage& image = *decoded_image;
  ASSERT_TRUE(image.IsValid()) << image.LastError();
  EXPECT_EQ(Indices(image), (std::vector<std::vector<int>>{{1, 2, 1, 2, 1}, {3, 4, 5, 0, 7}}));
}

TEST(BmpDecode, RunLengthDataThatEndsEarlyOrRunsAwayLeavesZeros) {
  Info info{.width = 4, .height = 3, .compression = 1, .colours = 4};
  // Runs far past the image and deltas far beyond it must not write outside the rows.
  ByteWriter rle;
  // The first run of 255 ones fills row 0 and drops the rest, the second run is dropped too, and
  // both deltas of 255 leave the picture, so the final 200 threes land nowhere. The data ends with
  // no end-of-bitmap code, and rows 1 and 2 stay zero.
  rle.Bytes({255, 1, 255, 1, 0, 2, 255, 255, 0, 2, 255, 255, 200, 3});
  const auto decoded_image = Decode(BmpFile(info, GreyPalette(4), rle.bytes));
  const PxImage& image = *decoded_image;
  ASSERT_TRUE(image.IsValid()) << image.LastError();
  EXPECT_EQ(Indices(image),
            (std::vector<std::vector<int>>{{1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST(BmpDecode, OldTwelveByteHeaderWithThreeBytePaletteInATinyFile) {
  // 14 + 12 + 2 x 3 + 2 x 4 = 40 bytes in all: shorter than a 40-byte header after the file
  // header.
  ByteWriter w;
  // File size 40 and pixel offset 14 + 12 + 6 = 32.
  w.Raw("BM").U32(40).U32(0).U32(32);
  // Twelve-byte header: size, then 16-bit width 2, height 2, planes 1 and 1 bit a pixel.
  w.U32(12).U16(2).U16(2).U16(1).U16(1);
  // Three-byte entries in blue, green, red order: red, then white.
  w.Bytes({0, 0, 255, 255, 255, 255});  // red, white
  // Each 1-bit row is padded to 4 bytes: the bottom row 0x40 is red then white, the top row 0x80
  // starts white.
  w.Bytes({0x40, 0, 0, 0, 0x80, 0, 0, 0});
  const auto decoded_image = Decode(w.bytes, ImageFormat::kNone);
  const PxImage& image = *decoded_image;
  ASSERT_TRUE(image.IsValid()) << image.LastError();
  EXPECT_EQ(image.ColourAt(0, 0), (PxRgbQuad{0, 0, 255, 0}));
  EXPECT_EQ(image.ColourAt(1, 0), (PxRgbQuad{255, 255, 255, 0}));
  EXPECT_EQ(image.ColourAt(0, 1), (PxRgbQuad{255, 255, 255, 0}));
}

TEST(BmpDecode, DimensionsOnlyStopsAfterTheHeader) {
  Info info{.width = 300, .height = -200};
  PxImage image(ImageFormat::kNone);
  // Escape -1 asks for the dimensions only: decoding succeeds but leaves the image invalid, with
  // the width and the absolute value of the top-down height. Escape 1 cancels, and decoding fails.
  image.Info().escape = -1;
  ASSERT_TRUE(testkit::DecodeBytes(BmpFile(info, "", ""), ImageFormat::kBmp, &image));
  EXPECT_FALSE(image.IsValid());
  EXPECT_EQ(image.Width(), 300);
  EXPECT_EQ(image.Height(), 200);
  EXPECT_STREQ(image.LastError(), "output dimensions returned");

  PxImage cancelled(ImageFormat::kNone);
  cancelled.Info().escape = 1;
  EXPECT_FALSE(testkit::DecodeBytes(BmpFile(info, "", ""), ImageFormat::kBmp, &cancelled));
  EXPECT_STREQ(cancelled.LastError(), "Cancelled");
}

TEST(BmpDecode, TruncatedPixelsAreZeroWhateverTheSizeFieldSays) {
  // size_image claims about 2 GB, but the file holds only 10 of the 24 pixel bytes (3 rows of 6
  // bytes, each padded to 8).
  Info info{.width = 2, .height = 3, .bits = 24, .size_image = 0x7FFFFFFF};
  const auto decoded_image =
      Decode(BmpFile(info, "", std::string("\x09\x08\x07\x06\x05\x04\0\0\x01\x02", 10)));
  const PxImage& image = *decoded_image;
  ASSERT_TRUE(image.IsValid()) << image.LastError();
  EXPECT_EQ(image.Header().size_image, 24u);
  EXPECT_EQ(image.ColourAt(1, 0), (PxRgbQuad{6, 5, 4, 0}));
  // Row 1 gets only the two bytes present, blue 1 and green 2; row 2 is all zero.
  EXPECT_EQ(image.ColourAt(0, 1), (PxRgbQuad{1, 2, 0, 0}));  // the last bytes there were
  EXPECT_EQ(image.ColourAt(1, 2), PxRgbQuad{});
}

TEST(BmpDecode, ResolutionComesFromPelsPerMetre) {
  Info info{.pels_per_metre = 11811};
  const auto decoded_image = Decode(BmpFile(info, GreyPalette(256), std::string(8, '\0')));
  const PxImage& image = *decoded_image;
  ASSERT_TRUE(image.IsValid()) << image.LastError();
  // 11811 pixels per metre is 11811 x 0.0254 = 299.99 dpi, reported as 300, while the header field
  // keeps the value as written.
  EXPECT_EQ(image.Info().x_dpi, 300);
  EXPECT_EQ(image.Header().x_pels_per_meter, 11811);
}

TEST(BmpDecode, BrokenFilesFailWithTheirMessage) {
  // Builds an 8-bit file with one default field changed; each case must fail with exactly its
  // message and leave the image invalid.
  auto with = [](auto change) {
    Info info;
    change(info);
    return BmpFile(info, GreyPalette(2), std::string(64, '\0'));
  };
  ByteWriter bad_masks_header;
  struct Case {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"empty", "", "Not a BMP"},
      {"short", "BM\x10", "Not a BMP"},
      {"header size 20", with([](Info& i) { i.size = 20; }), "Error reading BMP info"},
      {"2 bits", with([](Info& i) { i.bits = 2; }), "Error reading BMP info"},
      {"no width", with([](Info& i) { i.width = 0; }), "Error reading BMP info"},
      {"no height", with([](Info& i) { i.height = 0; }), "Error reading BMP info"},
      {"24 bits run-length", with([](Info& i) {
         // Run-length codes 1 and 2 are for 8- and 4-bit pixels, so with 24 or 32 bits they give
         // "unknown compression"; an 8-bit file with the 4-bit code, or code 4 for JPEG, gives
         // "not supported" instead.
         i.bits = 24;
         i.compression = 1;
       }),
       "unknown compression"},
      {"32 bits run-length", with([](Info& i) {
         i.bits = 32;
         i.compression = 2;
       }),
       "unknown compression"},
      {"8 bits 4-bit run-length", with([](Info& i) { i.compression = 2; }),
       "compression type not supported"},
      {"JPEG inside", with([](Info& i) { i.compression = 4; }), "compression type not supported"},
      {"huge", with([](Info& i) {
         // 100000 x 100000 pixels at 8 bits is about 10 GB, beyond the library's memory limit.
         i.width = 100000;
         i.height = 100000;
       }),
       "PXIMAGE_MAX_MEMORY exceeded"},
      {"scattered mask",
       BmpFile(Info{40, 1, 1, 16, 3}, ByteWriter().U32(0x0F0F).U32(0xF0).U32(0).bytes, "\0\0\0\0"),
       "bad BMP bit fields"},
      {"nine-bit mask",
       BmpFile(Info{40, 1, 1, 32, 3}, ByteWriter().U32(0x1FF).U32(0).U32(0).bytes, "\0\0\0\0"),
       "bad BMP bit fields"},
  };
  for (const Case& c : cases) {
    PxImage image(ImageFormat::kNone);
    EXPECT_FALSE(testkit::DecodeBytes(c.file, ImageFormat::kBmp, &image)) << c.name;
    EXPECT_STREQ(image.LastError(), c.message) << c.name;
    EXPECT_FALSE(image.IsValid());
  }
}

TEST(BmpDecode, WithoutFileHeaderOnlyPlainHeadersAreTaken) {
  // A 108-byte header with bit fields is fine in a file, but headerless data must look like a
  // plain bitmap before it is taken for one.
  Info info{.size = 108, .width = 1, .height = 1, .bits = 24, .size_image = 4};
  const std::string headerless = InfoHeader(info) + std::string(4, '\0');
  PxImage image(ImageFormat::kNone);
  EXPECT_TRUE(testkit::DecodeBytes(headerless, ImageFormat::kBmp, &image)) << image.LastError();
  // A colour count on a 24-bit header is enough to have the headerless data refused.
  info.colours = 5;
  EXPECT_FALSE(
      testkit::DecodeBytes(InfoHeader(info) + std::string(4, '\0'), ImageFormat::kBmp, &image));
  EXPECT_STREQ(image.LastError(), "Error reading BMP info");
}

// For a 4-bit 5x3 image the encoder writes a 14-byte file header with pixel offset 14 + 40 + 64
// (16 palette entries of 4 bytes), then the image's in-memory block byte for byte; decoding it
// back must keep the 300 dpi and the pixels.
TEST(BmpEncode, WritesFileHeaderAndTheBlockAsItStands) {
  PxImage image(5, 3, 4, ImageFormat::kBmp);
  testkit::FillPaletteImage(&image);
  image.SetResolutionX(300);
  const std::string file = testkit::EncodeToBytes(image, ImageFormat::kBmp);
  ASSERT_EQ(file.size(), 14 + image.DibSize());
  ByteWriter expected;
  expected.Raw("BM").U32(static_cast<uint32_t>(file.size())).U32(0).U32(14 + 40 + 64);
  EXPECT_EQ(file.substr(0, 14), expected.bytes);
  EXPECT_EQ(file.substr(14), std::string(reinterpret_cast<const char*>(image.DibData()),
                                         static_cast<size_t>(image.DibSize())));
  const auto decoded_back = Decode(file);
  const PxImage& back = *decoded_back;
  EXPECT_EQ(back.Info().x_dpi, 300);
  EXPECT_EQ(testkit::PixelsOf(back), testkit::PixelsOf(image));
}

}  // namespace
}  // namespace vellumora::imagelib
