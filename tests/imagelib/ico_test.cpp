/*
 * Builds icon files byte by byte and checks what the ICO reader and writer make of them through
 * PxImage. Bitmap lays out a 40-byte header followed by the palette, the colour rows and the AND
 * mask. IconFile puts a 6-byte header and one 16-byte directory entry per bitmap in front, so a
 * single bitmap starts at byte 22. The tests follow the AND mask into a spare index, a single
 * transparent colour or an alpha plane, and check which broken files set an error message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "imagelib/PxImage.h"

namespace vellumora::imagelib {
namespace {

using testkit::ByteWriter;

struct IconImage {
  int width;
  int height;
  int bits;
  std::string palette;  // 4 bytes an entry
  std::string colour;   // the colour rows, bottom first
  std::string mask;     // the AND rows, bottom first
};

// The height is doubled because the colour rows and the mask rows are counted together. size_image
// covers only the colour rows, and clr_used is the palette length divided by 4. Callers must pass
// rows already padded to 32-bit words, since they are copied unchanged.
std::string Bitmap(const IconImage& image) {
  ByteWriter w;
  w.U32(40).U32(image.width).U32(image.height * 2).U16(1).U16(image.bits).U32(0);
  w.U32(static_cast<uint32_t>(image.colour.size())).U32(0).U32(0);
  w.U32(static_cast<uint32_t>(image.palette.size() / 4)).U32(0);
  return w.bytes + image.palette + image.colour + image.mask;
}

// kind 1 marks an icon and 2 a cursor. The entries leave width, height and colour count at zero,
// so the decoded sizes can only come from the bitmap headers.
std::string IconFile(const std::vector<std::string>& bitmaps, int kind = 1) {
  ByteWriter w;
  w.U16(0).U16(kind).U16(static_cast<int>(bitmaps.size()));
  // Image data starts after the header and all entries. With one bitmap it starts at 22; with two,
  // the first starts at 38 and the second at 38 plus the first one's size.
  uint32_t offset = static_cast<uint32_t>(6 + 16 * bitmaps.size());
  for (const std::string& bitmap : bitmaps) {
    w.Bytes({0, 0, 0, 0}).U16(1).U16(0).U32(static_cast<uint32_t>(bitmap.size())).U32(offset);
    offset += static_cast<uint32_t>(bitmap.size());
  }
  for (const std::string& bitmap : bitmaps) w.Raw(bitmap);
  return w.bytes;
}

// A mask of rows 4 bytes wide with the given bits set in the first byte of each row.
std::string Mask(const std::vector<int>& first_bytes) {
  std::string mask;
  for (int byte : first_bytes)
    mask += std::string(1, static_cast<char>(byte)) + std::string(3, '\0');
  return mask;
}

TEST(IcoDecode, EightBitMaskUsesTheFirstIndexNoPixelUses) {
  // 200 x 1: every index 0 to 199 is used once; index 200 is free.
  IconImage icon{200, 1, 8, {}, {}, {}};
  // All 256 entries are present and distinct, so index 200 can only be chosen because no pixel
  // uses it.
  for (int i = 0; i < 256; ++i) icon.palette += ByteWriter().Bytes({i, 255 - i, i / 2, 0}).bytes;
  for (int x = 0; x < 200; ++x) icon.colour += static_cast<char>(x);
  icon.mask = std::string("\xC0", 1) + std::string(27, '\0');  // pixels 0 and 1 transparent
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(IconFile({Bitmap(icon)}), ImageFormat::kIco, &image))
      << image.LastError();
  EXPECT_EQ(image.Width(), 200);
  EXPECT_EQ(image.Height(), 1);
  // Both masked pixels are rewritten to index 200, which also becomes background_index, so no
  // alpha plane is made.
  EXPECT_EQ(image.IndexAt(0, 0), 200);
  EXPECT_EQ(image.IndexAt(1, 0), 200);
  EXPECT_EQ(image.IndexAt(2, 0), 2);
  EXPECT_EQ(image.Info().background_index, 200);
  EXPECT_EQ(image.AlphaPlane(), nullptr);
}

TEST(IcoDecode, TrueColourMasks) {
  // 2 x 2, 24 bits: rows of 6 bytes padded to 8.
  const std::string colour("\x01\x02\x03\x09\x09\x09\0\0\x01\x02\x03\x07\x07\x07\0\0", 16);
  struct Case {
    const char* name;
    std::string mask;
    int background;
    bool alpha;
  } cases[] = {
      {"nothing masked: opaque", Mask({0x00, 0x00}), -1, false},
      {"one colour behind the mask becomes the transparent colour", Mask({0x80, 0x80}), 0, false},
      {"several colours keep an alpha plane", Mask({0x80, 0x40}), -1, true},
  };
  // Pixels are stored blue, green, red. Pixel 0 is 1,2,3 in both rows; pixel 1 is 9,9,9 in the
  // bottom row and 7,7,7 in the next. Case two masks pixel 0 of both rows, which is one colour.
  // Case three masks (0,0) and (1,1), which are two colours and need per-pixel alpha.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(testkit::DecodeBytes(IconFile({Bitmap({2, 2, 24, "", colour, c.mask})}),
                                     ImageFormat::kIco, &image));
    EXPECT_EQ(image.Info().background_index, c.background);
    EXPECT_EQ(image.AlphaPlane() != nullptr, c.alpha);
    if (c.background == 0) {
      EXPECT_EQ(image.TransparentColour(), (PxRgbQuad{1, 2, 3, 0}));
    }
    if (c.alpha) {
      EXPECT_EQ(image.AlphaAt(0, 0), 0);
      EXPECT_EQ(image.AlphaAt(1, 1), 0);
      EXPECT_EQ(image.AlphaAt(1, 0), 255);
    }
  }
}

TEST(IcoDecode, ThirtyTwoBitsKeepTheirAlphaAndTheMask) {
  const std::string colour("\x01\x02\x03\x80\x04\x05\x06\xFF", 8);
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(IconFile({Bitmap({2, 1, 32, "", colour, Mask({0x40})})}),
                                   ImageFormat::kIco, &image));
  // The 0x80 alpha byte moves to the alpha plane, leaving 24 bits. Mask 0x40 still zeroes the
  // alpha of pixel 1, despite its own 0xFF.
  EXPECT_EQ(image.BitsPerPixel(), 24);
  EXPECT_EQ(image.ColourAt(1, 0), (PxRgbQuad{4, 5, 6, 0}));
  EXPECT_EQ(image.AlphaAt(0, 0), 0x80);
  EXPECT_EQ(image.AlphaAt(1, 0), 0);  // masked
}

TEST(IcoDecode, AnAllSetMaskGivesTheNegative) {
  const std::string palette("\x10\x20\x30\0\xF0\xE0\xD0\0", 8);
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(
      IconFile({Bitmap({8, 1, 1, palette, std::string("\x0F\0\0\0", 4), std::string(4, '\xFF')})}),
      ImageFormat::kIco, &image));
  EXPECT_EQ(image.Info().background_index, 0);
  // Entry 0 becomes the 255 complement of each of its channels, so 0x10 turns into 0xEF.
  EXPECT_EQ(image.PaletteEntry(0), (PxRgbQuad{0xEF, 0xDF, 0xCF, 0}));
}

TEST(IcoDecode, FrameNumberPicksTheImageAndTheCountIsReported) {
  const std::string small = Bitmap({1, 1, 24, "", std::string("\x01\x01\x01\0", 4), Mask({0})});
  const std::string wide = Bitmap(
      {3, 1, 24, "", std::string("\x02\x02\x02\x03\x03\x03\x04\x04\x04\0\0\0", 12), Mask({0})});
  const std::string file = IconFile({small, wide}, 2);
  PxImage image(ImageFormat::kNone);
  // Frames count from zero, so 1 picks the 3-pixel-wide bitmap. kNone makes the decoder detect the
  // format from the bytes.
  image.Info().frame = 1;
  ASSERT_TRUE(testkit::DecodeBytes(file, ImageFormat::kNone, &image)) << image.LastError();
  EXPECT_EQ(image.Type(), ImageFormat::kIco);
  EXPECT_EQ(image.Width(), 3);
  EXPECT_EQ(image.Info().frame_count, 2);

  PxImage beyond(ImageFormat::kNone);
  beyond.Info().frame = 2;
  beyond.SetLastError("unchanged");
  // A frame past the last one fails, but frame_count is still filled in and no error text is
  // written.
  EXPECT_FALSE(testkit::DecodeBytes(file, ImageFormat::kIco, &beyond));
  EXPECT_EQ(beyond.Info().frame_count, 2);
  EXPECT_STREQ(beyond.LastError(), "unchanged");
}

TEST(IcoDecode, BrokenFiles) {
  const std::string good = Bitmap({1, 1, 24, "", std::string(4, '\0'), Mask({0})});
  std::string png_inside = IconFile({good});
  // Byte 22 is where the bitmap starts, so its header size field of 40 is overwritten with the PNG
  // signature.
  png_inside.replace(22, 4, "\x89PNG");
  std::string bad_depth = IconFile({good});
  // Offset 14 in the 40-byte header is the bit count.
  bad_depth[22 + 14] = 2;
  struct Case {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"reserved word set", std::string("\1\0\1\0\1\0", 6) + good, "unchanged"},
      {"neither icon nor cursor", std::string("\0\0\3\0\1\0", 6) + good, "unchanged"},
      {"no images", std::string("\0\0\1\0\0\0", 6), "unchanged"},
      {"short directory", std::string("\0\0\1\0", 4), "unchanged"},
      {"image stored as PNG", png_inside, "Icon image format not supported"},
      {"2 bits", bad_depth, "Icon image format not supported"},
      {"offset beyond the file", IconFile({good}).substr(0, 22), "Error reading icon"},
  };
  // Faults in the 6-byte header fail without touching LastError. An unsupported bitmap sets a
  // message. So does a file cut right after the directory, where offset 22 points at the end of
  // the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    image.SetLastError("unchanged");
    EXPECT_FALSE(testkit::DecodeBytes(c.file, ImageFormat::kIco, &image));
    EXPECT_STREQ(image.LastError(), c.message);
  }
}

TEST(IcoEncode, MaskMarksTransparentPixelsAndSizesAreLimited) {
  // Six 4-bit pixels take 3 bytes per row, padded to 4. Index 5 is the background, so the writer
  // masks every pixel that holds it.
  PxImage image(6, 2, 4, ImageFormat::kBmp);
  for (int i = 0; i < 16; ++i) image.SetPaletteEntry(i, static_cast<uint8_t>(i * 16), 0, 0);
  for (int x = 0; x < 6; ++x) {
    image.SetIndexAt(x, 0, static_cast<uint8_t>(x));
    image.SetIndexAt(x, 1, 5);
  }
  image.Info().background_index = 5;
  const std::string file = testkit::EncodeToBytes(image, ImageFormat::kIco);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.substr(0, 6), std::string("\0\0\1\0\1\0", 6));
  EXPECT_EQ(file.substr(6, 4), std::string("\x06\x02\x10\x00", 4));
  // The mask starts after 22 bytes of header and entry, 40 of bitmap header, 64 of palette and two
  // 4-byte colour rows.
  const size_t mask = 22 + 40 + 64 + 8;
  // Row 0 masks only pixel 5, so its bit is 0x80 >> 5 = 0x04. Row 1 masks all six pixels, giving
  // 0xFC.
  EXPECT_EQ(file.substr(mask), std::string("\x04\0\0\0\xFC\0\0\0", 8));
  // Read back, the transparent pixels take the first free index.
  PxImage back(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(file, ImageFormat::kNone, &back));
  // The colour rows still hold index 5, so 6 is the first index that no pixel uses.
  EXPECT_EQ(back.Info().background_index, 6);
  EXPECT_EQ(back.IndexAt(5, 0), 6);
  EXPECT_EQ(back.IndexAt(4, 0), 4);

  // A 256-pixel side is refused with an error, while 255 by 255 is written.
  PxImage big(256, 256, 8, ImageFormat::kBmp);
  EXPECT_TRUE(testkit::EncodeToBytes(big, ImageFormat::kIco).empty());
  EXPECT_STREQ(big.LastError(), "Can't save this image as icon");
  PxImage largest(255, 255, 8, ImageFormat::kBmp);
  EXPECT_FALSE(testkit::EncodeToBytes(largest, ImageFormat::kIco).empty());
}

TEST(IcoEncode, AlphaPlaneIsWrittenAsThirtyTwoBits) {
  PxImage image(ImageFormat::kBmp);
  testkit::FillRgbImage(&image, testkit::TestPicture(3, 2));
  ASSERT_TRUE(image.AlphaMake());
  image.AlphaPut(0, 0, 0);
  image.AlphaPut(1, 0, 100);
  const std::string file = testkit::EncodeToBytes(image, ImageFormat::kIco);
  // This byte lies in the entry after 4 size and colour bytes and 2 plane bytes.
  EXPECT_EQ(file[6 + 6], 32);  // bits in the directory entry
  PxImage back(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(file, ImageFormat::kIco, &back));
  EXPECT_EQ(testkit::PixelsOf(back, true), testkit::PixelsOf(image, true));
}

}  // namespace
}  // namespace vellumora::imagelib
