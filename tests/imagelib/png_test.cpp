// The PNG codec against ImageMagick and netpbm's pnmtopng, pngcheck on what we write, and
// hand-built chunk sequences for transparency, resolution and damage.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "ToolPipe.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"

namespace vellumora::imagelib {
namespace {

using testkit::Pixels;
using testkit::Tool;

// Forces the PNG decoder instead of detection.
bool Decode(const std::string& bytes, PxImage* image) {
  return testkit::DecodeBytes(bytes, ImageFormat::kPng, image);
}

// PNG stores lengths, sizes and CRCs as big-endian 32-bit values; 300 becomes 00 00 01 2C.
std::string BigEndian(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// A chunk is the data length, the type, the data, then a CRC-32 over type and data only, computed
// with zlib's crc32 starting from 0.
std::string Chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const auto crc = static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  return BigEndian(static_cast<uint32_t>(data.size())) + body + BigEndian(crc);
}

// A PNG of the given rows (filter bytes added here) with extra chunks before the data.
std::string HandMadePng(int width, int height, int depth, int colour_type,
                        const std::vector<std::string>& rows, const std::string& before_data) {
  // Each row gets filter byte 0 (no filtering) in front, so rows must already be packed at the
  // given depth. compressBound sizes the buffer for the worst case, and resize keeps only what
  // compress wrote.
  std::string raw;
  for (const std::string& row : rows) raw += '\0' + row;
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size,
           reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  packed.resize(size);
  // IHDR's 13 bytes are width, height, depth, colour type, then zeros for compression, filter and
  // interlace, so every hand-made file is non-interlaced.
  const std::string header =
      BigEndian(static_cast<uint32_t>(width)) + BigEndian(static_cast<uint32_t>(height)) +
      std::string{static_cast<char>(depth), static_cast<char>(colour_type), 0, 0, 0};
  // before_data goes between IHDR and IDAT, where PNG requires PLTE, tRNS and pHYs to sit.
  return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + before_data + Chunk("IDAT", packed) +
         Chunk("IEND", "");
}

// The pixels as ImageMagick reads the file, at the file's own depth.
Pixels ImageMagickPixels(const std::string& png) {
  // PAM keeps an alpha channel, which PPM would drop.
  return testkit::ReadPnm(Tool({testkit::ImageMagick(), "png:-", "pam:-"}, png));
}

// Lays the picture over a background the way a viewer without alpha shows it.
Pixels Composite(const Pixels& rgba, int background) {
  // Expects four channels. Each colour is blended as (c * a + background * (255 - a) + 127) / 255,
  // rounded to nearest. For c = 200 and a = 128 over 192, that is 50111 / 255 = 196.
  Pixels out{rgba.width, rgba.height, 3, {}};
  for (size_t i = 0; i < rgba.data.size(); i += 4) {
    const int a = rgba.data[i + 3];
    for (int c = 0; c < 3; ++c) {
      out.data.push_back(
          static_cast<uint8_t>((rgba.data[i + c] * a + background * (255 - a) + 127) / 255));
    }
  }
  return out;
}

// Any mismatch in size or channel count fails at once. Otherwise each byte may differ by up to
// tolerance; the uint8 values promote to int, so the difference can be negative before abs.
bool Near(const Pixels& a, const Pixels& b, int tolerance) {
  if (a.width != b.width || a.height != b.height || a.channels != b.channels) return false;
  for (size_t i = 0; i < a.data.size(); ++i) {
    if (std::abs(a.data[i] - b.data[i]) > tolerance) return false;
  }
  return true;
}

// ImageMagick writes each colour type and depth. Our decoder and ImageMagick then read the same
// file and must agree exactly. bits says how we hold the result: 2-bit becomes 4 bits per pixel,
// 16-bit channels drop to 8, and grey with alpha becomes 24 bits plus an alpha plane.
TEST(PngDecode, EveryColourTypeAndDepthMatchesImageMagick) {
  const std::string im = testkit::ImageMagick();
  if (im.empty()) GTEST_SKIP() << "ImageMagick is not installed";
  const std::string picture = testkit::WritePpm(testkit::TestPicture(37, 23));
  // A picture with an alpha channel: the test picture with a gradient as its alpha.
  const std::string with_alpha =
      Tool({im, "ppm:-", "(", "+clone", "-colorspace", "gray", "-negate", ")", "-alpha", "off",
            "-compose", "copy_opacity", "-composite", "pam:-"},
           picture);
  struct Case {
    const char* name;
    const std::string* input;
    std::vector<std::string> options;
    int bits;  // of the decoded image
    bool alpha;
  } cases[] = {
      {"grey 1",
       &picture,
       {"-colorspace", "gray", "-depth", "1", "-define", "png:bit-depth=1"},
       1,
       false},
      {"grey 2",
       &picture,
       {"-colorspace", "gray", "-depth", "2", "-define", "png:bit-depth=2"},
       4,
       false},
      {"grey 4",
       &picture,
       {"-colorspace", "gray", "-depth", "4", "-define", "png:bit-depth=4"},
       4,
       false},
      {"grey 8", &picture, {"-colorspace", "gray", "-define", "png:bit-depth=8"}, 8, false},
      {"grey 16", &picture, {"-colorspace", "gray", "-define", "png:bit-depth=16"}, 8, false},
      {"grey 2 interlaced",
       &picture,
       {"-colorspace", "gray", "-depth", "2", "-define", "png:bit-depth=2", "-interlace", "PNG"},
       4,
       false},
      {"RGB 8", &picture, {"-define", "png:color-type=2", "-define", "png:bit-depth=8"}, 24, false},
      {"RGB 16",
       &picture,
       {"-define", "png:color-type=2", "-define", "png:bit-depth=16"},
       24,
       false},
      {"RGB interlaced", &picture, {"-define", "png:color-type=2", "-interlace", "PNG"}, 24, false},
      {"palette 1",
       &picture,
       {"-colors", "2", "-depth", "1", "-define", "png:color-type=3"},
       1,
       false},
      {"palette 2",
       &picture,
       {"-colors", "4", "-define", "png:color-type=3", "-define", "png:bit-depth=2"},
       4,
       false},
      {"palette 4",
       &picture,
       {"-colors", "16", "-define", "png:color-type=3", "-define", "png:bit-depth=4"},
       4,
       false},
      {"palette 8", &picture, {"-colors", "200", "-define", "png:color-type=3"}, 8, false},
      {"palette interlaced",
       &picture,
       {"-colors", "16", "-define", "png:color-type=3", "-interlace", "PNG"},
       4,
       false},
      {"grey and alpha 16",
       &with_alpha,
       {"-colorspace", "gray", "-define", "png:color-type=4", "-define", "png:bit-depth=16"},
       24,
       true},
      {"RGBA 8",
       &with_alpha,
       {"-define", "png:color-type=6", "-define", "png:bit-depth=8"},
       24,
       true},
      {"RGBA interlaced",
       &with_alpha,
       {"-define", "png:color-type=6", "-interlace", "PNG"},
       24,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The plain picture goes in as PPM and the alpha one as PAM. +dither stops ImageMagick from
    // dithering while it reduces the colours.
    std::vector<std::string> argv = {im, c.input == &picture ? "ppm:-" : "pam:-", "+dither"};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back("png:-");
    const std::string png = Tool(argv, *c.input);
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(png, &image)) << image.LastError();
    EXPECT_EQ(image.BitsPerPixel(), c.bits);
    // Only the three alpha cases should produce an alpha plane, and only they are compared with
    // alpha.
    EXPECT_EQ(image.AlphaPlane() != nullptr, c.alpha);
    const Pixels expected = ImageMagickPixels(png);
    const Pixels ours = testkit::PixelsOf(image, c.alpha);
    EXPECT_TRUE(ours == expected) << ours.FirstDifference(expected);
  }
}

// Our pixels, read without alpha, must be within 1 per channel of Composite of ImageMagick's RGBA
// over the case's background. That background is 255 when the file keeps its white bKGD and 192
// when bKGD is excluded.
TEST(PngDecode, TransparencyWithoutAnAlphaPlaneIsLaidOverTheBackground) {
  const std::string im = testkit::ImageMagick();
  if (im.empty()) GTEST_SKIP() << "ImageMagick is not installed";
  const std::string picture = testkit::WritePpm(testkit::TestPicture(37, 23));
  // Unlike the first test, the grey copy is not negated, so alpha equals the picture's brightness.
  const std::string rgba = Tool({im, "ppm:-", "(", "+clone", "-colorspace", "gray", ")", "-alpha",
                                 "off", "-compose", "copy_opacity", "-composite", "pam:-"},
                                picture);
  // Without a gamma chunk: with one, libpng lays the pixels over in linear light.
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int background;
  } cases[] = {
      {"grey and alpha 8 over the file's background",
       {"-colorspace", "gray", "-define", "png:color-type=4", "-define", "png:bit-depth=8",
        "-background", "white", "-define", "png:exclude-chunks=gAMA,cHRM"},
       255},
      {"grey and alpha 8 over light grey",
       {"-colorspace", "gray", "-define", "png:color-type=4", "-define", "png:bit-depth=8",
        "-define", "png:exclude-chunks=bKGD,gAMA,cHRM"},
       192},
      {"RGBA 16 over light grey",
       {"-define", "png:color-type=6", "-define", "png:bit-depth=16", "-define",
        "png:exclude-chunks=bKGD,gAMA,cHRM"},
       192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> argv = {im, "pam:-"};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back("png:-");
    const std::string png = Tool(argv, rgba);
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(png, &image)) << image.LastError();
    const Pixels expected = ImageMagickPixels(png);
    const Pixels ours = testkit::PixelsOf(image);
    const Pixels laid = Composite(expected, c.background);
    EXPECT_TRUE(Near(ours, laid, 1)) << ours.FirstDifference(laid);
  }

  // A transparent colour of an RGB file (netpbm writes it as a transparency chunk).
  REQUIRE_PROGRAM("pnmtopng");
  // rgb:28/28/28 is hex for 40, 40, 40, the grey the loop below looks for.
  const std::string keyed = Tool({"pnmtopng", "-transparent", "rgb:28/28/28"}, picture);
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(Decode(keyed, &image)) << image.LastError();
  const Pixels source = testkit::TestPicture(37, 23);
  const Pixels ours = testkit::PixelsOf(image);
  int keyed_pixels = 0;
  for (size_t i = 0; i < source.data.size(); i += 3) {
    const bool key = source.data[i] == 40 && source.data[i + 1] == 40 && source.data[i + 2] == 40;
    keyed_pixels += key;
    // Only red is checked. Keyed pixels must come out as 192, the same background as files without
    // bKGD; all other pixels stay unchanged.
    EXPECT_EQ(ours.data[i], key ? 192 : source.data[i]) << i / 3;
  }
  // Ensures the picture has some pixel of that grey, or the loop would prove nothing.
  EXPECT_GT(keyed_pixels, 0);
}

TEST(PngDecode, PaletteTransparencyBecomesTheBackgroundIndexOrAnAlphaPalette) {
  // Entries: 10 20 30, pure red, pure green.
  const std::string palette = Chunk("PLTE", std::string("\x10\x20\x30\xFF\x00\x00\x00\xFF\x00", 9));
  const std::vector<std::string> rows = {std::string("\x01\x20", 2)};  // 4-bit: 0, 1, 2, 0
  PxImage single(ImageFormat::kNone);
  ASSERT_TRUE(
      Decode(HandMadePng(4, 1, 4, 3, rows, palette + Chunk("tRNS", std::string(1, '\0'))), &single))
      << single.LastError();
  EXPECT_EQ(single.Info().background_index, 0);
  EXPECT_FALSE(single.Info().alpha_palette);
  EXPECT_EQ(single.ColourAt(0, 0), (PxRgbQuad{0x30, 0x20, 0x10, 0}));  // colours stay as they are

  PxImage partial(ImageFormat::kNone);
  // tRNS gives index 0 half alpha and index 1 none. Index 2, beyond tRNS, stays opaque at 255.
  // Mixed levels keep an alpha palette in the entries' reserved bytes instead of a background
  // index.
  ASSERT_TRUE(
      Decode(HandMadePng(4, 1, 4, 3, rows, palette + Chunk("tRNS", std::string("\x80\x00", 2))),
             &partial));
  EXPECT_EQ(partial.Info().background_index, -1);
  EXPECT_TRUE(partial.Info().alpha_palette);
  EXPECT_EQ(partial.PaletteEntry(0).reserved, 0x80);
  EXPECT_EQ(partial.PaletteEntry(1).reserved, 0);
  EXPECT_EQ(partial.PaletteEntry(2).reserved, 255);
  // Pixel 1 is entry 1, red, with blue first in PxRgbQuad. Its colour is not blended away by its
  // zero alpha.
  EXPECT_EQ(partial.ColourAt(1, 0), (PxRgbQuad{0, 0, 0xFF, 0}));
}

// Unit byte 1 means pixels per metre: 11811 * 0.0254 and 5906 * 0.0254 round to 300 and 150. Unit
// 0 gives only an aspect ratio, so no dpi is set.
TEST(PngDecode, ResolutionFromThePhysicalSize) {
  const std::vector<std::string> rows = {std::string(1, '\x7F')};
  struct Case {
    const char* name;
    std::string chunks;
    int x_dpi;
    int y_dpi;
  } cases[] = {
      {"pixels per metre", Chunk("pHYs", BigEndian(11811) + BigEndian(5906) + '\x01'), 300, 150},
      {"an aspect ratio only", Chunk("pHYs", BigEndian(1) + BigEndian(1) + '\0'), 0, 0},
      {"no physical size", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(HandMadePng(1, 1, 8, 0, rows, c.chunks), &image)) << image.LastError();
    EXPECT_EQ(image.Info().x_dpi, c.x_dpi);
    EXPECT_EQ(image.Info().y_dpi, c.y_dpi);
  }
}

// The file with the last byte of its image data (the end of zlib's Adler-32) changed and the
// chunk's CRC made right again: only the data check tells the damage.
std::string WithDataCheckBroken(const std::string& png) {
  // Reads the big-endian length from the four bytes before the first "IDAT" and flips the low bit
  // of the last data byte. It then rebuilds the chunk with a fresh CRC; the tail resumes after
  // type (4), data and the old CRC (4).
  const size_t type = png.find("IDAT");
  size_t length = 0;
  for (size_t i = type - 4; i < type; ++i) length = length << 8 | static_cast<uint8_t>(png[i]);
  std::string data = png.substr(type + 4, length);
  data.back() = static_cast<char>(data.back() ^ 0x01);
  return png.substr(0, type - 4) + Chunk("IDAT", data) + png.substr(type + 8 + length);
}

TEST(PngDecode, DamagedFilesDimensionsOnlyAndCancel) {
  // 40 rows of 120 bytes: 40 RGB pixels at 8 bits per channel.
  std::vector<std::string> rows(40, std::string(120, '\x55'));
  const std::string good = HandMadePng(40, 40, 8, 2, rows, "");
  PxImage image(ImageFormat::kNone);
  // The undamaged file must decode, so every failure below comes from its damage.
  ASSERT_TRUE(Decode(good, &image)) << image.LastError();
  // "bad CRC" changes byte 29, the first byte of IHDR's CRC, which follows 8 signature bytes, 8
  // bytes of length and type, and 13 of header. "cut in the data" drops 30 bytes, more than IEND's
  // 12 plus IDAT's 4-byte CRC.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"signature only", good.substr(0, 8)},
      {"cut in the data", good.substr(0, good.size() - 30)},
      {"bad CRC", std::string(good).replace(29, 1, "\x01")},
      {"bad Adler-32 under a right CRC", WithDataCheckBroken(good)},
      {"wrong signature", "\x88" + good.substr(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage broken(ImageFormat::kNone);
    EXPECT_FALSE(Decode(c.bytes, &broken));
    EXPECT_STRNE(broken.LastError(), "");
    // A failed decode must not leave a valid image behind.
    EXPECT_FALSE(broken.IsValid());
  }
  PxImage cut(ImageFormat::kNone);
  // 40 bytes end inside IDAT's type field, just past the 33 bytes of signature and IHDR and the
  // 4-byte length. This early end must give "Read Error".
  EXPECT_FALSE(Decode(good.substr(0, 40), &cut));
  EXPECT_STREQ(cut.LastError(), "Read Error");

  PxImage dimensions(ImageFormat::kNone);
  // With escape -1 the decode succeeds and sets the width but leaves no valid image.
  dimensions.Info().escape = -1;
  ASSERT_TRUE(Decode(good, &dimensions));
  EXPECT_EQ(dimensions.Width(), 40);
  EXPECT_FALSE(dimensions.IsValid());
  PxImage cancelled(ImageFormat::kNone);
  // With escape 2 the decode stops and fails with "Cancelled".
  cancelled.Info().escape = 2;
  EXPECT_FALSE(Decode(good, &cancelled));
  EXPECT_STREQ(cancelled.LastError(), "Cancelled");
}

// Writes 1-, 4- and 8-bit palette images plus 24- and 32-bit true colour. pngcheck must report
// nothing, ImageMagick must read our exact pixels, and our decoder must restore both pixels and
// resolution.
TEST(PngEncode, PngcheckAndImageMagickAcceptWhatWeWrite) {
  REQUIRE_PROGRAM("pngcheck");
  const std::string im = testkit::ImageMagick();
  if (im.empty()) GTEST_SKIP() << "ImageMagick is not installed";
  for (int bits : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bits);
    PxImage image(ImageFormat::kNone);
    if (bits >= 24) {
      testkit::FillRgbImage(&image, testkit::TestPicture(29, 17));
      if (bits == 32) {
        ASSERT_TRUE(image.AlphaMake());
        for (int y = 0; y < 17; ++y) {
          // x * 9 peaks at 28 * 9 = 252, so the alpha gradient fits a byte without wrapping.
          for (int x = 0; x < 29; ++x) image.AlphaPut(x, y, static_cast<uint8_t>(x * 9));
        }
      }
    } else {
      ASSERT_TRUE(image.Create(29, 17, bits, ImageFormat::kBmp));
      testkit::FillPaletteImage(&image);
    }
    image.SetResolutionX(300);
    image.SetResolutionY(150);
    const std::string png = testkit::EncodeToBytes(image, ImageFormat::kPng);
    ASSERT_FALSE(png.empty()) << image.LastError();
    std::string error;
    testkit::Pipe({"pngcheck", "-q", "-"}, png, &error);
    // pngcheck runs in quiet mode, so any text in error counts as a failure.
    EXPECT_EQ(error, "");
    const Pixels theirs = ImageMagickPixels(png);
    const Pixels ours = testkit::PixelsOf(image, bits == 32);
    EXPECT_TRUE(theirs == ours) << ours.FirstDifference(theirs);
    PxImage back(ImageFormat::kNone);
    ASSERT_TRUE(Decode(png, &back));
    // 300 and 150 dpi survive the trip through pixels per metre.
    EXPECT_EQ(back.Info().x_dpi, 300);
    EXPECT_EQ(back.Info().y_dpi, 150);
    EXPECT_EQ(testkit::PixelsOf(back, bits == 32), ours);
  }
}

// The length of the first chunk of that type, or -1.
int ChunkLength(const std::string& png, const std::string& type) {
  const size_t at = png.find(type);
  if (at == std::string::npos || at < 4) return -1;
  return (static_cast<uint8_t>(png[at - 2]) << 8) | static_cast<uint8_t>(png[at - 1]);
}

TEST(PngEncode, PaletteIsCutToTheHighestIndexUsed) {
  PxImage image(100, 100, 8, ImageFormat::kBmp);
  testkit::FillPaletteImage(&image);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) image.SetIndexAt(x, y, static_cast<uint8_t>((x + y) % 10));
  }
  // Indices 0 to 9 are used, so PLTE keeps 10 entries of 3 bytes: 30.
  EXPECT_EQ(ChunkLength(testkit::EncodeToBytes(image, ImageFormat::kPng), "PLTE"), 30);
  PxImage large(300, 300, 8, ImageFormat::kBmp);  // 90000 pixels: the whole palette
  // Here PLTE holds all 256 entries: 256 * 3 = 768 bytes.
  EXPECT_EQ(ChunkLength(testkit::EncodeToBytes(large, ImageFormat::kPng), "PLTE"), 768);
}

// background_index 7 marks index 7 as transparent. The encoder swaps palette entries 0 and 7 and
// remaps the pixels in the caller's own image, so a one-byte tRNS is enough.
TEST(PngEncode, TransparentIndexMovesToZeroInTheCallersImage) {
  PxImage image(6, 2, 8, ImageFormat::kBmp);
  testkit::FillPaletteImage(&image);
  image.SetIndexAt(0, 0, 7);
  image.SetIndexAt(1, 0, 0);
  const PxRgbQuad seven = image.PaletteEntry(7);
  const PxRgbQuad zero = image.PaletteEntry(0);
  image.Info().background_index = 7;
  const std::string png = testkit::EncodeToBytes(image, ImageFormat::kPng);
  ASSERT_FALSE(png.empty()) << image.LastError();
  EXPECT_EQ(image.Info().background_index, 0);
  EXPECT_EQ(image.PaletteEntry(0), seven);
  EXPECT_EQ(image.PaletteEntry(7), zero);
  EXPECT_EQ(image.IndexAt(0, 0), 0);
  EXPECT_EQ(image.IndexAt(1, 0), 7);
  // One tRNS byte, covering index 0 alone.
  EXPECT_EQ(ChunkLength(png, "tRNS"), 1);
  PxImage back(ImageFormat::kNone);
  ASSERT_TRUE(Decode(png, &back));
  EXPECT_EQ(back.Info().background_index, 0);
  EXPECT_EQ(back.IndexAt(0, 0), 0);
}

// On a true-colour image, background_index 0 with a background_colour makes every pixel of that
// colour transparent. The decoder reads back alpha 0 for those pixels and 255 elsewhere.
TEST(PngEncode, TransparentColourOfATrueColourImageBecomesAlpha) {
  PxImage image(ImageFormat::kNone);
  testkit::FillRgbImage(&image, testkit::TestPicture(20, 10));
  image.Info().background_index = 0;
  image.Info().background_colour = PxRgbQuad{40, 40, 40, 0};  // the picture's grey runs
  const std::string png = testkit::EncodeToBytes(image, ImageFormat::kPng);
  ASSERT_FALSE(png.empty()) << image.LastError();
  EXPECT_EQ(image.AlphaPlane(), nullptr);  // the plane lived for the encode only
  PxImage back(ImageFormat::kNone);
  ASSERT_TRUE(Decode(png, &back));
  ASSERT_NE(back.AlphaPlane(), nullptr);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool key = image.ColourAt(x, y) == (PxRgbQuad{40, 40, 40, 0});
      EXPECT_EQ(back.AlphaAt(x, y), key ? 0 : 255) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace vellumora::imagelib
