// The JPEG codec against libjpeg-turbo's own djpeg and cjpeg, ImageMagick and exiftool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "ToolPipe.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxImageJPG.h"
#include "imagelib/PxMemStream.h"

namespace vellumora::imagelib {
namespace {

using testkit::Pixels;
using testkit::Tool;

// The 45 x 31 test picture as PPM bytes, the input piped into every cjpeg call.
std::string Ppm(int width = 45, int height = 31) {
  return testkit::WritePpm(testkit::TestPicture(width, height));
}

bool Decode(const std::string& bytes, PxImage* image) {
  return testkit::DecodeBytes(bytes, ImageFormat::kJpg, image);
}

// djpeg reads the JPEG on standard input, and its PNM output is parsed back into pixels. Extra
// options come after -pnm.
Pixels Djpeg(const std::string& jpeg, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> argv = {"djpeg", "-pnm"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return testkit::ReadPnm(Tool(argv, jpeg));
}

TEST(JpegDecode, MatchesDjpegPixelForPixel) {
  REQUIRE_PROGRAM("cjpeg");
  REQUIRE_PROGRAM("djpeg");
  struct Case {
    const char* name;
    std::vector<std::string> make;  // PPM on standard input, JPEG on standard output
    std::vector<std::string> djpeg_options = {};
    // The divisor handed to our decoder: 2 and 8 pair with djpeg's -scale 1/2 and 1/8, and 0 means
    // full size.
    int jpeg_scale = 0;
  } cases[] = {
      {"baseline", {"cjpeg", "-quality", "85"}},
      {"progressive", {"cjpeg", "-progressive"}},
      {"grey", {"cjpeg", "-grayscale"}},
      {"no subsampling, restarts", {"cjpeg", "-sample", "1x1", "-restart", "1"}},
      {"arithmetic coding", {"cjpeg", "-arithmetic"}},
      {"CMYK", {testkit::ImageMagick(), "ppm:-", "-colorspace", "CMYK", "jpg:-"}},
      {"scaled to a half", {"cjpeg"}, {"-scale", "1/2"}, 2},
      {"scaled to an eighth", {"cjpeg"}, {"-scale", "1/8"}, 8},
      {"scale 0 is full size", {"cjpeg"}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.make[0].empty()) continue;  // no ImageMagick
    const std::string jpeg = Tool(c.make, Ppm());
    PxImage image(ImageFormat::kNone);
    image.Info().jpeg_scale = static_cast<uint8_t>(c.jpeg_scale);
    ASSERT_TRUE(Decode(jpeg, &image)) << image.LastError();
    EXPECT_EQ(image.Type(), ImageFormat::kJpg);
    const Pixels expected = Djpeg(jpeg, c.djpeg_options);
    const Pixels ours = testkit::PixelsOf(image);
    // Every case must match djpeg exactly, not merely within a tolerance.
    EXPECT_TRUE(ours == expected) << ours.FirstDifference(expected);
  }
}

TEST(JpegDecode, GreyFilesGiveAGreyRampAndOptionsChangeTheOutput) {
  REQUIRE_PROGRAM("cjpeg");
  const std::string colour = Tool({"cjpeg"}, Ppm());
  PxImage grey(ImageFormat::kNone);
  ASSERT_TRUE(Decode(Tool({"cjpeg", "-grayscale"}, Ppm()), &grey));
  EXPECT_EQ(grey.BitsPerPixel(), 8);
  // A one-component file decodes to 8 bits with a grey-ramp palette.
  EXPECT_TRUE(grey.HasGreyRamp());

  PxImage asked_grey(ImageFormat::kNone);
  // kReadGrey makes a colour file decode to grey as well.
  asked_grey.Info().codec_option = PxImageJPG::kReadGrey;
  ASSERT_TRUE(Decode(colour, &asked_grey)) << asked_grey.LastError();
  EXPECT_EQ(asked_grey.BitsPerPixel(), 8);
  EXPECT_TRUE(asked_grey.HasGreyRamp());

  PxImage quantised(ImageFormat::kNone);
  quantised.Info().codec_option = PxImageJPG::kQuantise | PxImageJPG::kOnePassQuantise;
  quantised.Info().quality = 16;  // the number of colours
  ASSERT_TRUE(Decode(colour, &quantised)) << quantised.LastError();
  EXPECT_EQ(quantised.BitsPerPixel(), 8);
  int highest = 0;
  for (int y = 0; y < quantised.Height(); ++y) {
    for (int x = 0; x < quantised.Width(); ++x)
      highest = std::max<int>(highest, quantised.IndexAt(x, y));
  }
  // Indices below 16 show the colour count taken from quality was kept, and the palette is not a
  // grey ramp.
  EXPECT_LT(highest, 16);
  EXPECT_FALSE(quantised.HasGreyRamp());
}

TEST(JpegDecode, ResolutionFromExifOrJfif) {
  REQUIRE_PROGRAM("exiftool");
  REQUIRE_PROGRAM("cjpeg");
  const std::string plain = Tool({"cjpeg"}, Ppm(16, 8));
  struct Case {
    const char* name;
    std::vector<std::string> tags;
    int x_dpi;
    int y_dpi;
  } cases[] = {
      {"JFIF without a unit (an aspect ratio only)", {}, 0, 0},
      {"JFIF dots per centimetre",
       {"-JFIF:XResolution=118", "-JFIF:YResolution=59", "-JFIF:ResolutionUnit=cm"},
       300,
       150},
      {"JFIF dots per inch",
       {"-JFIF:XResolution=300", "-JFIF:YResolution=200", "-JFIF:ResolutionUnit=inches"},
       300,
       200},
      {"EXIF in inches over JFIF",
       {"-JFIF:XResolution=300", "-JFIF:YResolution=300", "-JFIF:ResolutionUnit=inches",
        "-EXIF:XResolution=72", "-EXIF:YResolution=72", "-EXIF:ResolutionUnit=inches"},
       72,
       72},
      {"EXIF in centimetres",
       {"-EXIF:XResolution=118", "-EXIF:YResolution=118", "-EXIF:ResolutionUnit=cm"},
       299,
       299},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> argv = {"exiftool"};
    argv.insert(argv.end(), c.tags.begin(), c.tags.end());
    // -o - writes the edited file to standard output, and the final - reads the input from
    // standard input.
    argv.insert(argv.end(), {"-o", "-", "-"});
    const std::string jpeg = c.tags.empty() ? plain : Tool(argv, plain);
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(jpeg, &image)) << image.LastError();
    // Centimetre values become inches at 2.54 per inch. JFIF's 118 and 59 give 299.72 and 149.86,
    // expected as 300 and 150, while EXIF's 118 is expected as 299. EXIF wins when both are
    // present, and JFIF without a unit gives 0.
    EXPECT_EQ(image.Info().x_dpi, c.x_dpi);
    EXPECT_EQ(image.Info().y_dpi, c.y_dpi);
  }
}

TEST(JpegDecode, TruncatedEmptyCancelledAndDimensionsOnly) {
  REQUIRE_PROGRAM("cjpeg");
  const std::string jpeg = Tool({"cjpeg"}, Ppm(64, 64));
  PxImage truncated(ImageFormat::kNone);
  // Half of the file still decodes and keeps the full 64 x 64 size.
  ASSERT_TRUE(Decode(jpeg.substr(0, jpeg.size() / 2), &truncated)) << truncated.LastError();
  EXPECT_EQ(truncated.Width(), 64);
  EXPECT_EQ(truncated.Height(), 64);

  PxImage image(ImageFormat::kNone);
  EXPECT_FALSE(Decode("", &image));
  EXPECT_STRNE(image.LastError(), "");
  // 300 bytes of junk fail and leave the image invalid.
  EXPECT_FALSE(Decode(std::string(300, 'x'), &image));
  EXPECT_FALSE(image.IsValid());

  PxImage dimensions(ImageFormat::kNone);
  // escape -1 reads only the header. The size comes back divided by jpeg_scale, 64 / 4 = 16, and
  // no pixels are held.
  dimensions.Info().escape = -1;
  dimensions.Info().jpeg_scale = 4;
  ASSERT_TRUE(Decode(jpeg, &dimensions));
  EXPECT_FALSE(dimensions.IsValid());
  EXPECT_EQ(dimensions.Width(), 16);
  EXPECT_EQ(dimensions.Height(), 16);

  PxImage cancelled(ImageFormat::kNone);
  // escape 1 cancels decoding, which then fails with the message Cancelled.
  cancelled.Info().escape = 1;
  EXPECT_FALSE(Decode(jpeg, &cancelled));
  EXPECT_STREQ(cancelled.LastError(), "Cancelled");
}

TEST(JpegEncode, DjpegReadsWhatWeWriteAndTheQualityIsCjpegs) {
  REQUIRE_PROGRAM("cjpeg");
  REQUIRE_PROGRAM("djpeg");
  const Pixels picture = testkit::TestPicture(45, 31);
  for (int quality : {20, 50, 90}) {
    SCOPED_TRACE(quality);
    PxImage image(ImageFormat::kNone);
    testkit::FillRgbImage(&image, picture);
    image.Info().quality = static_cast<uint8_t>(quality);
    const std::string ours = testkit::EncodeToBytes(image, ImageFormat::kJpg);
    ASSERT_FALSE(ours.empty()) << image.LastError();
    // cjpeg at the same quality is the reference file.
    const std::string theirs = Tool({"cjpeg", "-quality", std::to_string(quality)}, Ppm());
    // The same tables and sampling give the same picture.
    const Pixels ours_read = Djpeg(ours);
    EXPECT_TRUE(ours_read == Djpeg(theirs)) << ours_read.FirstDifference(Djpeg(theirs));
    PxImage back(ImageFormat::kNone);
    ASSERT_TRUE(Decode(ours, &back));
    // Our decoder must agree with djpeg on our own output.
    EXPECT_TRUE(testkit::PixelsOf(back) == ours_read);
    // The written file carries 96 dpi.
    EXPECT_EQ(back.Info().x_dpi, 96);
  }
}

TEST(JpegEncode, GreyRampsOfEveryDepthAreWrittenAsOneComponent) {
  REQUIRE_PROGRAM("djpeg");
  for (int bits : {1, 4, 8}) {
    SCOPED_TRACE(bits);
    PxImage image(33, 9, bits, ImageFormat::kBmp);
    const int colours = 1 << bits;
    // Palette entry i is grey level i, so a 1-bit ramp is 0 and 1, not black and white.
    for (int i = 0; i < colours; ++i) {
      image.SetPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i),
                            static_cast<uint8_t>(i));
    }
    for (int y = 0; y < 9; ++y) {
      // The runs are three pixels wide: column x holds (x / 3) mod colours.
      for (int x = 0; x < 33; ++x) image.SetIndexAt(x, y, static_cast<uint8_t>((x / 3) % colours));
    }
    ASSERT_TRUE(image.HasGreyRamp());
    const std::string jpeg = testkit::EncodeToBytes(image, ImageFormat::kJpg);
    ASSERT_FALSE(jpeg.empty()) << image.LastError();
    const std::string pnm = Tool({"djpeg", "-pnm"}, jpeg);
    // P5 shows that djpeg wrote a one-component grey file.
    EXPECT_EQ(pnm.substr(0, 2), "P5");
    // Flat runs survive compression within a level or two.
    const Pixels read = testkit::ReadPnm(pnm);
    for (int x = 1; x < 33; x += 3) {
      // Column x of row 4 sits at 3 * (x + 33 * 4) because ReadPnm keeps three bytes per pixel
      // even for grey. x steps through the middle column of each run.
      EXPECT_NEAR(read.data[3 * static_cast<size_t>(x + 33 * 4)], (x / 3) % colours, 3) << x;
    }
  }
  PxImage colour(8, 8, 24, ImageFormat::kBmp);
  // kWriteGrey makes even a 24-bit image go out as one component.
  colour.Info().codec_option = PxImageJPG::kWriteGrey | PxImageJPG::kForceBaseline;
  const std::string grey = testkit::EncodeToBytes(colour, ImageFormat::kJpg);
  EXPECT_EQ(Tool({"djpeg", "-pnm"}, grey).substr(0, 2), "P5");
}

TEST(JpegEncode, ColourPalettesAreRefused) {
  PxImage image(8, 8, 4, ImageFormat::kBmp);
  testkit::FillPaletteImage(&image);
  PxMemStream out;
  EXPECT_FALSE(image.EncodeStream(&out, ImageFormat::kJpg));
  EXPECT_STREQ(image.LastError(), "JPEG can save only RGB or GreyScale images");
  // A refused image writes nothing to the stream.
  EXPECT_EQ(out.Size(), 0);
  PxImage ramp_of_two(8, 8, 1, ImageFormat::kBmp);
  ramp_of_two.SetPaletteEntry(1, 255, 255, 255);  // black and white is not the ramp 0, 1
  EXPECT_FALSE(ramp_of_two.EncodeStream(&out, ImageFormat::kJpg));
}

TEST(JpegEncode, OutputEndingOnTheBufferBoundaryIsNotAFailure) {
  // A flat strip grows by 4 bytes with every 16 columns; one pixel of another grey shifts the
  // size by a few bytes. Some pair ends the file exactly on the 4096-byte buffer's end.
  bool hit = false;
  for (int width = 13600; width <= 14400 && !hit; width += 8) {
    for (int v = 0; v < 64 && !hit; ++v) {
      PxImage image(width, 8, 24, ImageFormat::kBmp);
      image.FillBytes(0x80);
      // Only the first byte of row 7 changes, in steps of 4 per v.
      image.RowPointer(7)[0] = static_cast<uint8_t>(4 * v);
      image.Info().quality = 100;
      const std::string jpeg = testkit::EncodeToBytes(image, ImageFormat::kJpg);
      ASSERT_FALSE(jpeg.empty()) << width << ", " << v << ": " << image.LastError();
      // Both loops stop at the first size that is a whole multiple of 4096.
      hit = jpeg.size() % 4096 == 0;
    }
  }
  EXPECT_TRUE(hit);
}

}  // namespace
}  // namespace vellumora::imagelib
