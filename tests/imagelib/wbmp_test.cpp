/*
 * Tests reading and writing WBMP through testkit's byte helpers. Decoding covers type detection,
 * sizes stored as multi-byte integers, which rows are white, and the exact LastError message for
 * each kind of broken file. Encoding covers header bytes, row length, the 255-pixel size limit,
 * refused depths, and palettes whose white entry comes first.
 */
#include <gtest/gtest.h>

#include <string>

#include "ImageTestKit.h"
#include "imagelib/PxImage.h"

namespace vellumora::imagelib {
namespace {

TEST(WbmpDecode, SizesAreMultiByteIntegers) {
  // 200 = 0x81 0x48; rows of 25 bytes, the top row first.
  std::string file("\0\0\x81\x48\x02", 5);
  // At 1 bit, 200 pixels make 25 bytes per row. The first row in the file is all set bits and the
  // second all clear, yet white is read at y = 1, so y counts rows from the bottom.
  file += std::string(25, '\xFF') + std::string(25, '\0');
  PxImage image(ImageFormat::kNone);
  // Passing kNone makes the decoder detect the format, which the next line checks is kWbmp.
  ASSERT_TRUE(testkit::DecodeBytes(file, ImageFormat::kNone, &image)) << image.LastError();
  EXPECT_EQ(image.Type(), ImageFormat::kWbmp);
  EXPECT_EQ(image.Width(), 200);
  EXPECT_EQ(image.Height(), 2);
  EXPECT_EQ(image.ColourAt(199, 1), (PxRgbQuad{255, 255, 255, 0}));  // 1 is white
  EXPECT_EQ(image.ColourAt(0, 0), PxRgbQuad{});
}

// Each file holds a type byte, a header byte, then width and height as multi-byte integers. For
// example, "rows missing" declares 9 by 3, which needs 2 bytes per row and 6 in all, but carries
// 3. "Size beyond 31 bits" spends 32 value bits over five bytes.
TEST(WbmpDecode, BrokenFiles) {
  struct Case {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"short", std::string("\0\0\x05", 3), "Not a WBMP"},
      {"size never ends", std::string("\0\0\x81\x81", 4), "Not a WBMP"},
      {"type 1", std::string("\x01\0\x02\x02\0\0", 6), "Unsupported WBMP type"},
      {"extension headers", std::string("\0\x80\x02\x02\0\0", 6), "Unsupported WBMP type"},
      {"no width", std::string("\0\0\0\x02\0\0", 6), "Corrupted WBMP"},
      {"size beyond 31 bits", std::string("\0\0\x8F\xFF\xFF\xFF\x7F\x01", 8), "Corrupted WBMP"},
      {"rows missing", std::string("\0\0\x09\x03\0\0\0", 7), "Corrupted WBMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    EXPECT_FALSE(testkit::DecodeBytes(c.file, ImageFormat::kWbmp, &image));
    EXPECT_STREQ(image.LastError(), c.message);
  }
}

TEST(WbmpEncode, WritesMultiByteSizesUpTo255) {
  PxImage image(130, 2, 1, ImageFormat::kBmp);
  image.MakeGreyPalette();
  image.SetIndexAt(0, 1, 1);
  const std::string file = testkit::EncodeToBytes(image, ImageFormat::kWbmp);
  // The header is type 0, header byte 0, width 130 as 0x81 0x02, and height 2.
  EXPECT_EQ(file.substr(0, 5), std::string("\0\0\x81\x02\x02", 5));
  // 130 pixels round up to 17 bytes per row, and there are two rows.
  EXPECT_EQ(file.size(), 5u + 2 * 17);
  // Pixel (0, 1) is in the top row, which is written first, and as the leftmost pixel it lands in
  // the high bit.
  EXPECT_EQ(static_cast<uint8_t>(file[5]), 0x80);

  PxImage largest(255, 255, 1, ImageFormat::kBmp);
  EXPECT_FALSE(testkit::EncodeToBytes(largest, ImageFormat::kWbmp).empty());
  // A width or height of 256, or any depth but 1 bit, must produce no bytes and this exact
  // message.
  for (auto [w, h, bits] : {std::tuple{256, 10, 1}, {10, 256, 1}, {10, 10, 4}}) {
    PxImage refused(w, h, bits, ImageFormat::kBmp);
    EXPECT_TRUE(testkit::EncodeToBytes(refused, ImageFormat::kWbmp).empty());
    EXPECT_STREQ(refused.LastError(), "Can't save this image as WBMP");
  }
}

TEST(WbmpEncode, APaletteWithWhiteFirstIsWrittenTheRightWayRound) {
  PxImage image(10, 1, 1, ImageFormat::kBmp);
  image.SetPaletteEntry(0, 255, 255, 255);
  image.SetIndexAt(9, 0, 1);  // one black pixel at the right
  // White is written as 1 bits whatever its palette index: pixels 0 to 7 give 0xFF, white pixel 8
  // gives 0x80, and black pixel 9 gives 0.
  const std::string file = testkit::EncodeToBytes(image, ImageFormat::kWbmp);
  EXPECT_EQ(file.substr(4), std::string("\xFF\x80", 2));  // padding bits stay 0
  PxImage back(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(file, ImageFormat::kWbmp, &back));
  // Decoding the bytes again must give the same pixels as the source image.
  EXPECT_EQ(testkit::PixelsOf(back), testkit::PixelsOf(image));
}

}  // namespace
}  // namespace vellumora::imagelib
