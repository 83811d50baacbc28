// The TIFF codec against files made by libtiff's tools and ImageMagick, and read back by them.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "ToolPipe.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxImageTIF.h"
#include "imagelib/PxMemStream.h"
#include "support/TempDir.h"

namespace vellumora::imagelib {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;
using testkit::Pixels;
using testkit::Tool;

// Fixture for the TIFF tests. It skips when ImageMagick or tiffcp is missing. Otherwise it writes
// a 37x23 test picture as PPM into a fresh temp dir and converts it to rgb.tif, which many tests
// copy or recompress.
class TiffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testkit::ImageMagick().empty()) GTEST_SKIP() << "ImageMagick is not installed";
    if (!vellumora::testing::HaveProgram("tiffcp")) GTEST_SKIP() << "tiffcp is not installed";
    WriteFileBytes(Path("picture.ppm"), testkit::WritePpm(testkit::TestPicture(37, 23)));
    Run({testkit::ImageMagick(), Path("picture.ppm"), Path("rgb.tif")});
  }
  std::string Path(const std::string& name) const { return dir_.File(name); }
  // Runs a tool only for the files it writes; whatever Tool returns is dropped.
  void Run(const std::vector<std::string>& argv) { Tool(argv, ""); }
  // Makes `name` with ImageMagick from the picture and the options.
  std::string Convert(const std::string& name, std::vector<std::string> options) {
    std::vector<std::string> argv = {testkit::ImageMagick(), Path("picture.ppm")};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(Path(name));
    Run(argv);
    return Path(name);
  }
  // The file as ImageMagick reads it (every sample to 16 bits, then rounded to 8).
  Pixels Theirs(const std::string& path, const std::vector<std::string>& before = {}) {
    std::vector<std::string> argv = {testkit::ImageMagick(), path};
    argv.insert(argv.end(), before.begin(), before.end());
    // The extra options go after the input, so they act on the image as it is read (for example
    // -auto-orient). The result comes back as PAM on stdout.
    argv.insert(argv.end(), {"-colorspace", "sRGB", "-depth", "16", "pam:-"});
    return testkit::ReadPnm(Tool(argv, ""));
  }
  static bool Decode(const std::string& bytes, PxImage* image) {
    return testkit::DecodeBytes(bytes, ImageFormat::kTif, image);
  }

  vellumora::testing::TempDir dir_;
};

int LargestDifference(const Pixels& a, const Pixels& b) {
  // 1000 is more than any 8-bit difference (255 at most), so images of different shape fail every
  // tolerance used here.
  if (a.width != b.width || a.height != b.height || a.channels != b.channels) return 1000;
  int largest = 0;
  for (size_t i = 0; i < a.data.size(); ++i)
    largest = std::max(largest, std::abs(a.data[i] - b.data[i]));
  return largest;
}

// Each case is made either by tiffcp recompressing rgb.tif or by ImageMagick converting the
// picture. The expected bit depth is the one the decoder settles on: 16-bit grey reads as 8 and
// 2-bit grey widens to 4. CMYK and YCbCr go through the RGBA reader, so they are allowed an error
// of one level.
TEST_F(TiffTest, EveryLayoutMatchesImageMagick) {
  struct Case {
    const char* name;
    std::vector<std::string> tiffcp;   // options of tiffcp on rgb.tif; or
    std::vector<std::string> convert;  // options of ImageMagick on the picture
    int bits;
    bool alpha;
    int tolerance;
  } cases[] = {
      {"uncompressed", {"-c", "none"}, {}, 24, false, 0},
      {"LZW with predictor", {"-c", "lzw:2"}, {}, 24, false, 0},
      {"Deflate", {"-c", "zip"}, {}, 24, false, 0},
      {"PackBits", {"-c", "packbits"}, {}, 24, false, 0},
      {"JPEG, RGB", {"-c", "jpeg", "-r", "16", "-p", "contig"}, {}, 24, false, 0},
      {"tiled", {"-t", "-w", "16", "-l", "16"}, {}, 24, false, 0},
      {"strips of 5 rows", {"-r", "5"}, {}, 24, false, 0},
      {"16-bit RGB", {}, {"-depth", "16"}, 24, false, 0},
      {"RGBA",
       {},
       {"(", "+clone", "-colorspace", "gray", ")", "-alpha", "off", "-compose", "copy_opacity",
        "-composite"},
       24,
       true,
       0},
      {"grey 8", {}, {"-colorspace", "gray", "-depth", "8"}, 8, false, 0},
      {"grey 16", {}, {"-colorspace", "gray", "-depth", "16"}, 8, false, 0},
      {"grey 2", {}, {"-colorspace", "gray", "-depth", "2"}, 4, false, 0},
      {"grey and alpha",
       {},
       {"-colorspace", "gray", "(", "+clone", ")", "-alpha", "off", "-compose", "copy_opacity",
        "-composite"},
       8,
       true,
       0},
      {"min-is-white",
       {},
       {"-colorspace", "gray", "-depth", "8", "-define", "tiff:photometric=min-is-white"},
       8,
       false,
       0},
      {"palette 4", {}, {"+dither", "-colors", "16", "-type", "palette"}, 4, false, 0},
      {"palette 8", {}, {"+dither", "-colors", "200", "-type", "palette"}, 8, false, 0},
      {"bilevel Group 4", {}, {"-monochrome", "-compress", "group4"}, 1, false, 0},
      {"CMYK, through the RGBA reader", {}, {"-colorspace", "CMYK"}, 24, false, 1},
      {"YCbCr JPEG, through the RGBA reader", {"-c", "jpeg", "-r", "16"}, {}, 24, false, 1},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A numbered name gives each case its own file.
    const std::string name = "case" + std::to_string(index++) + ".tif";
    std::string path;
    if (!c.tiffcp.empty()) {
      std::vector<std::string> argv = {"tiffcp"};
      argv.insert(argv.end(), c.tiffcp.begin(), c.tiffcp.end());
      argv.insert(argv.end(), {Path("rgb.tif"), Path(name)});
      Run(argv);
      path = Path(name);
    } else {
      path = Convert(name, c.convert);
    }
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(ReadFileBytes(path), &image)) << image.LastError();
    EXPECT_EQ(image.BitsPerPixel(), c.bits);
    EXPECT_EQ(image.AlphaPlane() != nullptr, c.alpha);
    const Pixels theirs = Theirs(path);
    // c.alpha asks for the alpha channel, so that a case with alpha has as many channels as
    // ImageMagick's PAM.
    const Pixels ours = testkit::PixelsOf(image, c.alpha);
    EXPECT_LE(LargestDifference(ours, theirs), c.tolerance) << ours.FirstDifference(theirs);
  }
}

TEST_F(TiffTest, LabPixelsAreConvertedToRgb) {
  const std::string path = Convert("lab.tif", {"-colorspace", "Lab"});
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(Decode(ReadFileBytes(path), &image)) << image.LastError();
  EXPECT_EQ(image.BitsPerPixel(), 24);
  const Pixels ours = testkit::PixelsOf(image);
  const Pixels original = testkit::TestPicture(37, 23);
  // 8-bit a and b lose a few levels, and the conversion has no linear part near black.
  EXPECT_LE(LargestDifference(ours, original), 32);
  // Mean absolute error over all samples, so a few bad pixels allowed by the 32 limit cannot hide
  // a general shift.
  double total = 0;
  for (size_t i = 0; i < ours.data.size(); ++i) total += std::abs(ours.data[i] - original.data[i]);
  EXPECT_LT(total / static_cast<double>(ours.data.size()), 3.0);
}

// Tag 274 is the TIFF Orientation tag. Each of its 8 values is set on an RGB, a grey and a CMYK
// source, and the decoder must turn the pixels as ImageMagick's -auto-orient does. Values 5 to 8
// swap width and height, and LargestDifference catches a wrong shape by returning 1000.
TEST_F(TiffTest, AllEightOrientationsAsImageMagickTurnsThem) {
  REQUIRE_PROGRAM("tiffset");
  const std::string sources[] = {Path("rgb.tif"),
                                 Convert("grey.tif", {"-colorspace", "gray", "-depth", "8"}),
                                 Convert("cmyk.tif", {"-colorspace", "CMYK"})};
  for (const std::string& source : sources) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
      SCOPED_TRACE(source + " orientation " + std::to_string(orientation));
      const std::string path = Path("turned.tif");
      // tiffset edits the file in place, so each orientation starts from a fresh copy of the
      // source.
      WriteFileBytes(path, ReadFileBytes(source));
      Run({"tiffset", "-s", "274", std::to_string(orientation), path});
      PxImage image(ImageFormat::kNone);
      ASSERT_TRUE(Decode(ReadFileBytes(path), &image)) << image.LastError();
      const Pixels theirs = Theirs(path, {"-auto-orient"});
      const Pixels ours = testkit::PixelsOf(image);
      EXPECT_LE(LargestDifference(ours, theirs), 1) << ours.FirstDifference(theirs);
    }
  }
}

TEST_F(TiffTest, PagesFrameCountAndResolution) {
  REQUIRE_PROGRAM("tiffset");
  const std::string grey = Convert("grey.tif", {"-colorspace", "gray", "-depth", "8"});
  const std::string mono = Convert("mono.tif", {"-monochrome"});
  // tiffcp joins the three files as three directories, or pages: RGB, then grey, then mono.
  Run({"tiffcp", Path("rgb.tif"), grey, mono, Path("pages.tif")});
  const std::string pages = ReadFileBytes(Path("pages.tif"));
  PxImage second(ImageFormat::kNone);
  // Frames count from 0, so frame 1 is the 8-bit grey page.
  second.Info().frame = 1;
  ASSERT_TRUE(Decode(pages, &second)) << second.LastError();
  EXPECT_EQ(second.Info().frame_count, 3);
  EXPECT_EQ(second.BitsPerPixel(), 8);
  PxImage beyond(ImageFormat::kNone);
  // Frame 3 is past the last page, 2. Decoding fails but still reports frame_count.
  beyond.Info().frame = 3;
  EXPECT_FALSE(Decode(pages, &beyond));
  EXPECT_STREQ(beyond.LastError(), "Error: page not present in TIFF file");
  EXPECT_EQ(beyond.Info().frame_count, 3);

  const std::string path = Path("resolution.tif");
  struct Case {
    std::vector<std::string> tags;
    int x_dpi;
    int y_dpi;
  } cases[] = {
      {{"-s", "296", "3", "-s", "282", "118", "-s", "283", "59"}, 300, 150},
      {{"-s", "296", "2", "-s", "282", "72", "-s", "283", "144"}, 72, 144},
  };
  for (const Case& c : cases) {
    WriteFileBytes(path, ReadFileBytes(grey));
    // Each triple is -s, a tag and a value. Tag 296 is ResolutionUnit (3 for centimetres, 2 for
    // inches), and tags 282 and 283 are X and Y resolution. 118 per cm times 2.54 is 299.72, and
    // 59 gives 149.86, which the expected 300 and 150 show rounded to the nearest.
    for (size_t i = 0; i < c.tags.size(); i += 3) {
      Run({"tiffset", c.tags[i], c.tags[i + 1], c.tags[i + 2], path});
    }
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(ReadFileBytes(path), &image)) << image.LastError();
    EXPECT_EQ(image.Info().x_dpi, c.x_dpi);
    EXPECT_EQ(image.Info().y_dpi, c.y_dpi);
    // The compression read from the file is reported in codec_option; ImageMagick's grey file is
    // expected to be uncompressed.
    EXPECT_EQ(image.Info().codec_option, COMPRESSION_NONE);
  }

  PxImage dimensions(ImageFormat::kNone);
  // With escape -1 the decode succeeds after reading only the header: the width is set but the
  // image is not valid. Escape 1 makes decoding stop with "Cancelled".
  dimensions.Info().escape = -1;
  ASSERT_TRUE(Decode(pages, &dimensions));
  EXPECT_EQ(dimensions.Width(), 37);
  EXPECT_FALSE(dimensions.IsValid());
  PxImage cancelled(ImageFormat::kNone);
  cancelled.Info().escape = 1;
  EXPECT_FALSE(Decode(pages, &cancelled));
  EXPECT_STREQ(cancelled.LastError(), "Cancelled");
}

// A TIFF written with libtiff's own calls, for layouts no tool here makes.
std::string LibtiffFile(const std::string& path, uint16_t photometric, uint16_t samples,
                        uint16_t bits) {
  // Writes an 8x2 image with the given photometric, samples and bits straight through libtiff and
  // returns the file's bytes.
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 8);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 2);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // The map has one entry per possible index (1 << bits), with 0x1234 in red, green and blue; it
  // is stored only for palette images.
  std::vector<uint16_t> map(size_t{1} << bits, 0x1234);
  if (photometric == PHOTOMETRIC_PALETTE) {
    TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data(), map.data());
  }
  // Each row needs 8 * samples * bits / 8 bytes, and one spare byte is added. Each byte is 0x5A.
  std::vector<uint8_t> line(static_cast<size_t>(8 * samples * bits / 8 + 1), 0x5A);
  for (uint32_t row = 0; row < 2; ++row) TIFFWriteScanline(tif, line.data(), row, 0);
  TIFFClose(tif);
  return ReadFileBytes(path);
}

TEST_F(TiffTest, DamagedFilesAndLayoutsItCannotHandle) {
  const std::string good = ReadFileBytes(Path("rgb.tif"));
  // One strip whose offset (patched in the little-endian directory) points beyond the end.
  auto Damaged = [&] {
    // 1000 rows per strip is more than the 23 rows, so the whole image is one strip and
    // StripOffsets holds a single value.
    Run({"tiffcp", "-r", "1000", Path("rgb.tif"), Path("one_strip.tif")});
    std::string bytes = ReadFileBytes(Path("one_strip.tif"));
    auto u16 = [&](size_t at) {
      // Reads a little-endian 16-bit value at the given offset. Bytes 4 to 7 of the header give
      // the offset of the first directory.
      return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
    };
    const size_t directory = u16(4) | u16(6) << 16;
    // A directory is a 16-bit entry count followed by 12-byte entries: tag, type, count and then a
    // 4-byte value. With one strip, the value at e+8 is the strip offset itself, and it is
    // overwritten.
    for (size_t e = directory + 2; e < directory + 2 + 12 * u16(directory); e += 12) {
      if (u16(e) == TIFFTAG_STRIPOFFSETS)
        bytes.replace(e + 8, 4, std::string("\x40\x42\x0F\x00", 4));
    }
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "Error encountered while opening TIFF file"},
      {"not a TIFF", std::string(100, 'x'), "Error encountered while opening TIFF file"},
      {"cut after the header", good.substr(0, 8), "Error encountered while opening TIFF file"},
      {"pixels beyond the end", Damaged(), "Corrupted TIFF file!"},
      {"16-bit palette", LibtiffFile(Path("p16.tif"), PHOTOMETRIC_PALETTE, 1, 16),
       "Can't handle this TIFF palette"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    EXPECT_FALSE(Decode(c.bytes, &image));
    EXPECT_STREQ(image.LastError(), c.error);
  }
  // Layouts outside the row-by-row paths fall to libtiff's RGBA reader, which says why not.
  PxImageTIF codec;
  const std::string odd = LibtiffFile(Path("odd.tif"), PHOTOMETRIC_MINISBLACK, 2, 4);
  PxMemStream stream(odd.data(), static_cast<int64_t>(odd.size()));
  EXPECT_FALSE(codec.Decode(&stream));
  EXPECT_STRNE(codec.LastError(), "");
  // A 2-bit palette is widened to 4 bits.
  PxImage two_bit(ImageFormat::kNone);
  ASSERT_TRUE(Decode(LibtiffFile(Path("p2.tif"), PHOTOMETRIC_PALETTE, 1, 2), &two_bit))
      << two_bit.LastError();
  // Each 2-bit index is stored in a 4-bit slot and keeps its value, so the first byte gives
  // indices 1, 1, 2 and 2.
  EXPECT_EQ(two_bit.BitsPerPixel(), 4);
  EXPECT_EQ(two_bit.IndexAt(0, 0), 1);  // 0x5A: 01 01 10 10
  EXPECT_EQ(two_bit.IndexAt(2, 0), 2);
  EXPECT_EQ(two_bit.PaletteEntry(1), (PxRgbQuad{0x12, 0x12, 0x12, 0}));  // 0x1234 scaled
}

// Each depth is encoded, then tiffinfo checks the chosen compression, photometric, resolution and
// whether unassociated alpha was written. Lossless results must match ImageMagick exactly, while
// JPEG results are checked against the picture.
TEST_F(TiffTest, EncodingPolicyPerDepthReadBackByTheTools) {
  REQUIRE_PROGRAM("tiffinfo");
  struct Case {
    const char* name;
    int bits;
    bool alpha;
    const char* compression;
    const char* photometric;
    int tolerance;
  } cases[] = {
      {"1 bit", 1, false, "CCITT Group 4", "min-is-white", 0},
      {"4 bits", 4, false, "None", "palette", 0},
      {"8 bits", 8, false, "PackBits", "palette", 0},
      {"8 bits with alpha", 8, true, "PackBits", "palette", 0},
      {"24 bits", 24, false, "JPEG", "RGB", 20},
      {"24 bits with alpha", 24, true, "JPEG", "RGB", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    if (c.bits == 24) {
      testkit::FillRgbImage(&image, testkit::TestPicture(37, 23));
    } else {
      ASSERT_TRUE(image.Create(37, 23, c.bits, ImageFormat::kBmp));
      testkit::FillPaletteImage(&image);
      if (c.bits == 1) {  // white, then black
        image.SetPaletteEntry(0, 255, 255, 255);
        image.SetPaletteEntry(1, 0, 0, 0);
      }
    }
    if (c.alpha) {
      ASSERT_TRUE(image.AlphaMake());
      // Puts alpha y * 10 (0 to 220) on the diagonal (y, y). Other pixels keep what AlphaMake gave
      // them.
      for (int y = 0; y < 23; ++y) image.AlphaPut(y, y, static_cast<uint8_t>(y * 10));
    }
    image.SetResolutionX(300);
    image.SetResolutionY(200);
    const std::string tiff = testkit::EncodeToBytes(image, ImageFormat::kTif);
    ASSERT_FALSE(tiff.empty()) << image.LastError();
    WriteFileBytes(Path("ours.tif"), tiff);
    const std::string info = Tool({"tiffinfo", Path("ours.tif")}, "");
    EXPECT_NE(info.find(std::string("Compression Scheme: ") + c.compression), std::string::npos)
        << info;
    EXPECT_NE(info.find(c.photometric), std::string::npos) << info;
    EXPECT_NE(info.find("Resolution: 300, 200 pixels/inch"), std::string::npos) << info;
    EXPECT_EQ(info.find("unassoc-alpha") != std::string::npos, c.alpha) << info;
    if (c.tolerance == 0) {
      const Pixels theirs = Theirs(Path("ours.tif"));
      const Pixels ours = testkit::PixelsOf(image, c.alpha);
      EXPECT_EQ(ours, theirs) << ours.FirstDifference(theirs);
      continue;
    }
    // JPEG: colours near the picture, and the alpha (compressed too) near the plane.
    PxImage back(ImageFormat::kNone);
    ASSERT_TRUE(Decode(tiff, &back)) << back.LastError();
    // JPEG is lossy, so the decoded colours may be up to 20 levels from the source and each
    // diagonal alpha up to 16 from its value.
    EXPECT_LE(LargestDifference(testkit::PixelsOf(back), testkit::PixelsOf(image)), c.tolerance);
    if (c.alpha) {
      for (int y = 0; y < 23; ++y) EXPECT_NEAR(back.AlphaAt(y, y), y * 10, 16) << y;
    } else {
      // Without alpha, ImageMagick must read the same file within one level of this decoder.
      EXPECT_LE(LargestDifference(testkit::PixelsOf(back), Theirs(Path("ours.tif"))), 1);
    }
  }
}

TEST_F(TiffTest, CompressionOptionQualityAndBilevelPalettes) {
  REQUIRE_PROGRAM("tiffinfo");
  PxImage image(ImageFormat::kNone);
  testkit::FillRgbImage(&image, testkit::TestPicture(64, 48));
  // An LZW request also turns on the horizontal predictor. The pixels of the image must not change
  // while it is encoded.
  image.Info().codec_option = COMPRESSION_LZW;
  WriteFileBytes(Path("lzw.tif"), testkit::EncodeToBytes(image, ImageFormat::kTif));
  const std::string info = Tool({"tiffinfo", Path("lzw.tif")}, "");
  EXPECT_NE(info.find("Compression Scheme: LZW"), std::string::npos);
  EXPECT_NE(info.find("Predictor: horizontal differencing"), std::string::npos);
  EXPECT_EQ(Theirs(Path("lzw.tif")), testkit::PixelsOf(image));  // the image is left alone

  // The JPEG quality is the image's quality, not the compression option.
  image.Info().codec_option = 0;
  image.Info().quality = 20;
  const size_t low = testkit::EncodeToBytes(image, ImageFormat::kTif).size();
  image.Info().quality = 95;
  const size_t high = testkit::EncodeToBytes(image, ImageFormat::kTif).size();
  EXPECT_LT(low * 3 / 2, high);

  // 12345 is no compression libtiff knows, so the save fails with a generic message.
  image.Info().codec_option = 12345;
  PxMemStream out;
  EXPECT_FALSE(image.EncodeStream(&out, ImageFormat::kTif));
  EXPECT_STREQ(image.LastError(), "Error saving TIFF file");

  // Black then white: written min-is-white, so the caller's palette and bits turn round.
  PxImage bilevel(16, 2, 1, ImageFormat::kBmp);
  bilevel.SetPaletteEntry(1, 255, 255, 255);
  bilevel.SetIndexAt(3, 0, 1);
  const Pixels before = testkit::PixelsOf(bilevel);
  WriteFileBytes(Path("bilevel.tif"), testkit::EncodeToBytes(bilevel, ImageFormat::kTif));
  // After encoding, entry 0 is white and pixel (3,0) holds index 0, yet each pixel shows the
  // colour it had before.
  EXPECT_EQ(bilevel.PaletteEntry(0), (PxRgbQuad{255, 255, 255, 0}));
  EXPECT_EQ(bilevel.IndexAt(3, 0), 0);
  EXPECT_EQ(testkit::PixelsOf(bilevel), before);
  EXPECT_EQ(Theirs(Path("bilevel.tif")), before);

  // A 16-level grey ramp is written as grey; the dark ramp 0..15 keeps its colours.
  for (int step : {17, 1}) {
    PxImage grey(16, 1, 4, ImageFormat::kBmp);
    for (int i = 0; i < 16; ++i) {
      grey.SetPaletteEntry(i, static_cast<uint8_t>(i * step), static_cast<uint8_t>(i * step),
                           static_cast<uint8_t>(i * step));
      grey.SetIndexAt(i, 0, static_cast<uint8_t>(i));
    }
    WriteFileBytes(Path("grey4.tif"), testkit::EncodeToBytes(grey, ImageFormat::kTif));
    EXPECT_EQ(Theirs(Path("grey4.tif")), testkit::PixelsOf(grey)) << step;
  }
}

TEST_F(TiffTest, TheCompressionReadStaysWithTiff) {
  REQUIRE_PROGRAM("djpeg");
  REQUIRE_PROGRAM("tiffinfo");
  Run({"tiffcp", "-c", "lzw", Path("rgb.tif"), Path("lzw.tif")});
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(Decode(ReadFileBytes(Path("lzw.tif")), &image)) << image.LastError();
  // Decoding records the file's compression in codec_option, and a TIFF encode reuses it.
  EXPECT_EQ(image.Info().codec_option, COMPRESSION_LZW);
  // Written as TIFF again it keeps its compression...
  WriteFileBytes(Path("again.tif"), testkit::EncodeToBytes(image, ImageFormat::kTif));
  EXPECT_NE(Tool({"tiffinfo", Path("again.tif")}, "").find("Compression Scheme: LZW"),
            std::string::npos);
  // ...which the JPEG encoder does not take for its option bits (5 would ask for grey).
  const std::string jpeg = testkit::EncodeToBytes(image, ImageFormat::kJpg);
  ASSERT_FALSE(jpeg.empty()) << image.LastError();
  // A PNM header of P6 means djpeg decoded a colour JPEG; a grey one would give P5.
  EXPECT_EQ(Tool({"djpeg", "-pnm"}, jpeg).substr(0, 2), "P6");
  // Encoding as JPEG leaves codec_option as the TIFF decode set it.
  EXPECT_EQ(image.Info().codec_option, COMPRESSION_LZW);
}

TEST_F(TiffTest, PagesAppendedIntoOneFile) {
  REQUIRE_PROGRAM("tiffinfo");
  PxMemStream stream;
  PxImageTIF writer;
  std::vector<Pixels> pictures;
  for (int page = 0; page < 3; ++page) {
    PxImage image(ImageFormat::kNone);
    // The pages differ in width (20, 21, 22) and in the picture's third argument, so a page read
    // from the wrong directory would not match.
    testkit::FillRgbImage(&image, testkit::TestPicture(20 + page, 10, page + 1));
    image.Info().codec_option = COMPRESSION_DEFLATE;
    pictures.push_back(testkit::PixelsOf(image));
    writer.BorrowFrom(image);
    // A single writer borrows each page in turn and appends it to the same stream. The flag is
    // true for the first two pages and false for the last.
    ASSERT_TRUE(writer.Encode(&stream, page < 2)) << writer.LastError();
  }
  const std::string file(reinterpret_cast<const char*>(stream.Data()),
                         static_cast<size_t>(stream.Size()));
  WriteFileBytes(Path("pages.tif"), file);
  const std::string info = Tool({"tiffinfo", Path("pages.tif")}, "");
  // tiffinfo should show a page number field of "2-0" and the name "Page 3" on the last page.
  EXPECT_NE(info.find("Page Number: 2-0"), std::string::npos) << info;
  EXPECT_NE(info.find("PageName: Page 3"), std::string::npos) << info;
  for (int page = 0; page < 3; ++page) {
    PxImage image(ImageFormat::kNone);
    image.Info().frame = page;
    // Each frame is decoded from the combined bytes and must match its own picture, with the count
    // of 3 on each.
    ASSERT_TRUE(Decode(file, &image)) << image.LastError();
    EXPECT_EQ(image.Info().frame_count, 3);
    EXPECT_EQ(testkit::PixelsOf(image), pictures[static_cast<size_t>(page)]) << page;
  }
}

}  // namespace
}  // namespace vellumora::imagelib
