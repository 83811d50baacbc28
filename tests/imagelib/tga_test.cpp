/*
 * Tests of the TGA decoder and encoder, using files built by hand with the testkit ByteWriter.
 * Header holds the fields of the 18-byte TGA header, and its defaults describe a 4x2 uncompressed
 * 24-bit true-colour image. Tga writes those fields in file order and appends the id, the colour
 * map and the pixel bytes. Decode and Blues run the codec and read the result back with rows
 * listed from the top. The decode tests cover RLE packets that cross rows, 16- and 32-bit pixels,
 * orientation bits, each size of colour map entry, grey images and rejected files, and the encode
 * test checks headers, sizes and a round trip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "imagelib/PxImage.h"

namespace vellumora::imagelib {
namespace {

using testkit::ByteWriter;

// Image type 2 is uncompressed true colour; the tests also use 1 (colour-mapped), 10 (RLE true
// colour) and 11 (RLE grey).
struct Header {
  int image_type = 2;
  int width = 4;
  int height = 2;
  int depth = 24;
  int descriptor = 0;
  int map_type = 0;
  int map_length = 0;
  int map_bits = 0;
  std::string id = {};
};

std::string Tga(const Header& h, const std::string& map_and_pixels) {
  ByteWriter w;
  // The U16(0) on this line is the index of the first map entry. The two on the next line are the
  // x and y origin.
  w.U8(static_cast<int>(h.id.size())).U8(h.map_type).U8(h.image_type).U16(0).U16(h.map_length);
  w.U8(h.map_bits).U16(0).U16(0).U16(h.width).U16(h.height).U8(h.depth).U8(h.descriptor);
  return w.bytes + h.id + map_and_pixels;
}

bool Decode(const std::string& bytes, PxImage* image) {
  return testkit::DecodeBytes(bytes, ImageFormat::kTga, image);
}

// Blue channel of each pixel, rows from the top.
std::vector<std::vector<int>> Blues(const PxImage& image) {
  std::vector<std::vector<int>> rows;
  // Row 0 of the image is the bottom, so y counts down to list the top row first.
  for (int y = image.Height() - 1; y >= 0; --y) {
    rows.emplace_back();
    for (int x = 0; x < image.Width(); ++x) rows.back().push_back(image.ColourAt(x, y).blue);
  }
  return rows;
}

TEST(TgaDecode, PacketsCarryOverFromRowToRow) {
  // 4x3 is 12 pixels, which is the 2 raw pixels plus the run of 10 below. The low 7 bits of a
  // packet byte plus one give its count, and the high bit marks a run.
  Header h{.image_type = 10, .height = 3};
  ByteWriter data;
  data.Bytes({0x01, 1, 0, 0, 2, 0, 0});  // raw packet of 2 pixels
  data.Bytes({0x89, 9, 0, 0});           // a run of 10: 2 in row 0, 4 in row 1, 4 in row 2
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(Decode(Tga(h, data.bytes), &image)) << image.LastError();
  // Rows run bottom first: file row 0 is the bottom row.
  EXPECT_EQ(Blues(image),
            (std::vector<std::vector<int>>{{9, 9, 9, 9}, {9, 9, 9, 9}, {1, 2, 9, 9}}));

  ByteWriter raw_across;
  // 5 run pixels plus 7 raw ones make 12. Rows from the bottom: 7777, then 7 followed by raw 1 2
  // 3, then raw 4 5 6 8.
  raw_across.Bytes({0x84, 7, 0, 0});  // a run of 5: row 0 and one pixel of row 1
  raw_across.Bytes({0x06, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6, 0, 0, 8, 0, 0});
  h.height = 3;
  ASSERT_TRUE(Decode(Tga(h, raw_across.bytes), &image)) << image.LastError();
  EXPECT_EQ(Blues(image),
            (std::vector<std::vector<int>>{{4, 5, 6, 8}, {7, 1, 2, 3}, {7, 7, 7, 7}}));
}

TEST(TgaDecode, SixteenBitPixelsAndOrientation) {
  Header h{.width = 2, .height = 2, .depth = 16};
  // Bit 0x20 puts the top row first and bit 0x10 puts pixels right to left, so the file pixels
  // fill (1,1), (0,1), (1,0) and then (0,0).
  h.descriptor = 0x20 | 0x10;  // top row first, right to left
  ByteWriter data;
  // Each 5-bit field is shifted up by 3, so 31 becomes 248. From high to low the fields are red,
  // green and blue. PxRgbQuad lists blue, green, red and then a reserved byte.
  data.U16(0x7FFF).U16(0x001F).U16(0x8000 | 0x03E0).U16(0x7C00);
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(Decode(Tga(h, data.bytes), &image)) << image.LastError();
  EXPECT_EQ(image.BitsPerPixel(), 24);
  // The first file pixel is the top-right one.
  EXPECT_EQ(image.ColourAt(1, 1), (PxRgbQuad{248, 248, 248, 0}));
  EXPECT_EQ(image.ColourAt(0, 1), (PxRgbQuad{248, 0, 0, 0}));
  EXPECT_EQ(image.ColourAt(1, 0), (PxRgbQuad{0, 248, 0, 0}));  // the top bit is not colour
  EXPECT_EQ(image.ColourAt(0, 0), (PxRgbQuad{0, 0, 248, 0}));
}

TEST(TgaDecode, ThirtyTwoBitsFillTheAlphaPlaneInEitherOrder) {
  for (int descriptor : {0x00, 0x20}) {
    // A 1x2 image of two BGRA pixels. Without 0x20 the first file pixel is row 0 (the bottom);
    // with 0x20 it is row 1.
    Header h{.width = 1, .depth = 32, .descriptor = descriptor};
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(Tga(h, std::string("\x01\x02\x03\x10\x04\x05\x06\x20", 8)), &image));
    const int first_row = descriptor == 0 ? 0 : 1;
    EXPECT_EQ(image.ColourAt(0, first_row), (PxRgbQuad{1, 2, 3, 0})) << descriptor;
    EXPECT_EQ(image.AlphaAt(0, first_row), 0x10) << descriptor;
    // The fourth byte of each pixel goes into the alpha plane, not into ColourAt.
    EXPECT_EQ(image.AlphaAt(0, 1 - first_row), 0x20) << descriptor;
  }
}

TEST(TgaDecode, ColourMapEntriesOfEverySize) {
  struct Case {
    int bits;
    std::string entry;  // one map entry for red 248 (or 255), green 8, blue 16
    PxRgbQuad expected;
  } cases[] = {
      {15, ByteWriter().U16(0x7C00 | (1 << 5) | 2).bytes, {16, 8, 248, 0}},
      {16, ByteWriter().U16(0x8000 | 0x7C00 | (1 << 5) | 2).bytes, {16, 8, 248, 0}},
      {24, std::string("\x10\x08\xFF", 3), {16, 8, 255, 0}},
      {32, std::string("\x10\x08\xFF\x80", 4), {16, 8, 255, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    // The 5-byte id comes between the header and the map, so the decoder has to skip it to find
    // the entries. The pixel bytes 01 00 give index 1 to the first pixel.
    Header h{.image_type = 1,
             .width = 2,
             .height = 1,
             .depth = 8,
             .map_type = 1,
             .map_length = 2,
             .map_bits = c.bits,
             .id = "an id"};
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(Tga(h, c.entry + c.entry + std::string("\x01\x00", 2)), &image))
        << image.LastError();
    EXPECT_EQ(image.BitsPerPixel(), 8);
    EXPECT_EQ(image.IndexAt(0, 0), 1);
    EXPECT_EQ(image.ColourAt(0, 0), c.expected);
  }
}

TEST(TgaDecode, GreyImagesGetAGreyPalette) {
  // Packet 0x82 is a run of 3 pixels at grey level 0x40, which the grey palette maps to an equal
  // blue, green and red.
  Header h{.image_type = 11, .width = 3, .height = 1, .depth = 8};
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(Decode(Tga(h, std::string("\x82\x40", 2)), &image)) << image.LastError();
  EXPECT_TRUE(image.HasGreyRamp());
  EXPECT_EQ(image.ColourAt(2, 0), (PxRgbQuad{0x40, 0x40, 0x40, 0}));
}

TEST(TgaDecode, BrokenFiles) {
  // Each broken case starts from the default header, applies one change and appends 100 zero bytes
  // unless other data is given.
  auto with = [](auto change, std::string data = std::string(100, '\0')) {
    Header h;
    change(h);
    return Tga(h, data);
  };
  struct Case {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"short", std::string(10, '\0'), "Not a TGA"},
      {"type 4", with([](Header& h) { h.image_type = 4; }), "Unknown TGA image type"},
      {"no width", with([](Header& h) { h.width = 0; }), "bad TGA header"},
      {"depth 12", with([](Header& h) { h.depth = 12; }), "bad TGA header"},
      {"true colour of 8 bits", with([](Header& h) { h.depth = 8; }), "bad TGA header"},
      {"map of 300", with([](Header& h) {
         // 300 entries are more than an 8-bit index can reach (256).
         h.image_type = 1;
         h.depth = 8;
         h.map_type = 1;
         h.map_length = 300;
         h.map_bits = 24;
       }),
       "bad TGA header"},
      {"map entries of 9 bits", with([](Header& h) {
         // 9 bits is not an entry size the decoder accepts; the sizes that decode are 15, 16, 24
         // and 32.
         h.image_type = 1;
         h.depth = 8;
         h.map_type = 1;
         h.map_length = 2;
         h.map_bits = 9;
       }),
       "bad TGA header"},
      {"rows missing", with([](Header& h) { h.height = 5; }, std::string(30, '\0')),
       "corrupted TGA"},
      {"map missing",
       with(
           [](Header& h) {
             // 200 entries of 24 bits need 600 bytes after the header, but only "ab" follows.
             // Likewise, 5 rows of 4 pixels need 60 bytes, but 30 are given.
             h.image_type = 1;
             h.depth = 8;
             h.map_type = 1;
             h.map_length = 200;
             h.map_bits = 24;
           },
           "ab"),
       "corrupted TGA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    EXPECT_FALSE(Decode(c.file, &image));
    EXPECT_STREQ(image.LastError(), c.message);
  }
}

TEST(TgaEncode, HeaderAndPixelsForEachDepth) {
  PxImage mono(3, 3, 1, ImageFormat::kBmp);
  // A 1-bit image cannot be written: the encoder takes 8 or 24 bits and leaves the error message.
  EXPECT_TRUE(testkit::EncodeToBytes(mono, ImageFormat::kTga).empty());
  EXPECT_STREQ(mono.LastError(), "Bit depth must be 8 or 24");

  PxImage palette(3, 2, 8, ImageFormat::kBmp);
  testkit::FillPaletteImage(&palette);
  const std::string eight = testkit::EncodeToBytes(palette, ImageFormat::kTga);
  // The values are given in field order: type 1, 3x2 pixels, 8 bits, descriptor 0, and a map of
  // 256 24-bit entries. That makes 768 map bytes, followed by 6 index bytes.
  EXPECT_EQ(eight.substr(0, 18), Tga(Header{1, 3, 2, 8, 0, 1, 256, 24}, ""));
  EXPECT_EQ(eight.size(), 18u + 768u + 6u);

  PxImage rgb(ImageFormat::kBmp);
  testkit::FillRgbImage(&rgb, testkit::TestPicture(3, 2));
  rgb.AlphaMake();
  rgb.AlphaPut(0, 0, 200);
  rgb.Info().alpha_max = 128;
  const std::string file = testkit::EncodeToBytes(rgb, ImageFormat::kTga);
  // An image with an alpha plane is written as uncompressed 32-bit BGRA with the bottom row first,
  // 4 bytes per pixel.
  EXPECT_EQ(file.substr(0, 18), Tga(Header{2, 3, 2, 32, 0}, ""));
  // Byte 18+3 is the alpha of pixel (0,0). It is scaled by alpha_max: 200 * 128 / 255 = 100.
  EXPECT_EQ(static_cast<uint8_t>(file[18 + 3]), 200 * 128 / 255);
  EXPECT_EQ(file.size(), 18u + 3 * 2 * 4);
  PxImage back(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(file, ImageFormat::kNone, &back));
  EXPECT_EQ(testkit::PixelsOf(back), testkit::PixelsOf(rgb));
}

}  // namespace
}  // namespace vellumora::imagelib
