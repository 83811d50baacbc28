/*
 * Checks how PxImage picks a codec: it finds the format from a stream's bytes or takes the code it
 * is given, refuses codes outside its table and reports failure texts, obeys the caller's pixel
 * limit, and controls what SaveFile leaves on disk. The helpers make a 9 x 5 palette sample for
 * each written format using that format's own encoder. Most tests feed these bytes back through
 * DecodeStream or testkit::DecodeBytes and then inspect the image, its LastError() and the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ImageTestKit.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"
#include "support/TempDir.h"

namespace vellumora::imagelib {
namespace {

// Formats whose palette images must be grey ramps.
bool IsGreyOnly(ImageFormat type) {
  // Depends on the enum order: kJpg and every code from kJp2 through kRas count as grey-only, so
  // adding a format inside that range changes how its samples are made.
  return type == ImageFormat::kJpg || (type >= ImageFormat::kJp2 && type <= ImageFormat::kRas);
}

// The JPEG-2000 family's codec recognises its formats itself and keeps the type it was told.
ImageFormat DetectedType(ImageFormat type) {
  // Depends on the enum order: every code from kJp2 upward is expected to come back as kNone after
  // a detection run that passed kNone, while every earlier format reports its own code.
  return type >= ImageFormat::kJp2 ? ImageFormat::kNone : type;
}

// A small palette image of the kind each format can write.
void FillSample(PxImage* image, ImageFormat type) {
  testkit::FillPaletteImage(image);
  // The grey ramp is applied after the fill, so it replaces the palette FillPaletteImage set and
  // keeps the pixel indices.
  if (IsGreyOnly(type)) image->MakeGreyPalette();
}

// A small file of each format this library writes, made by its own encoder.
std::string SampleFile(ImageFormat type) {
  // WBMP samples are 1 bit deep and all others are 8. The 9 x 5 size gives 45 pixels, and
  // DecodersHonourTheCallersLimits depends on that exact count.
  const int bits = type == ImageFormat::kWbmp ? 1 : 8;
  PxImage image(9, 5, bits, type);
  FillSample(&image, type);
  return testkit::EncodeToBytes(image, type);
}

TEST(Detection, EachFormatIsRecognisedFromAStreamThatStartsAnywhere) {
  for (ImageFormat type : testkit::kWrittenFormats) {
    SCOPED_TRACE(ImageFormatName(type));
    const std::string file = SampleFile(type);
    ASSERT_FALSE(file.empty());
    // The file sits behind other bytes; detection must go back to where it started, not to 0.
    const std::string bytes = std::string("GIF89a\x01\x00", 8) + file;
    PxMemStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    // The stream is positioned at 8, after a GIF-looking prefix. A detector that rewinds to offset
    // 0 instead of the starting position would see that prefix and pick the wrong codec.
    ASSERT_TRUE(stream.Seek(8, kSeekSet));
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(image.DecodeStream(&stream, ImageFormat::kNone)) << image.LastError();
    // Also confirms that the decoder read the 9 x 5 sample itself and not the 8 prefix bytes.
    EXPECT_EQ(image.Type(), DetectedType(type));
    EXPECT_EQ(image.Width(), 9);
    EXPECT_EQ(image.Height(), 5);
  }
}

// The image starts out valid with a marked pixel and frame_count 4, so the checks after the loop
// can show that failed detections did not touch it.
TEST(Detection, UnknownDataFailsWithOneTextAndLeavesTheImageAsItWas) {
  PxImage image(3, 3, 8, ImageFormat::kBmp);
  image.SetIndexAt(1, 1, 7);
  image.Info().frame_count = 4;
  // The inputs are empty data, a PNG signature with a cut-off header, 500 filler bytes, and a bare
  // JPEG start. Each one must fail with the same single text.
  for (const std::string& bytes : {std::string(), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                                   std::string(500, 'x'), std::string("\xFF\xD8\xFF\xE0", 4)}) {
    EXPECT_FALSE(testkit::DecodeBytes(bytes, ImageFormat::kNone, &image));
    EXPECT_STREQ(image.LastError(), "Decode: Unknown or wrong format");
  }
  // After four failures the earlier pixels and frame_count are still there, so the image is not
  // cleared before a format is recognised.
  EXPECT_TRUE(image.IsValid());
  EXPECT_EQ(image.IndexAt(1, 1), 7);
  EXPECT_EQ(image.Info().frame_count, 4);
  PxImage null_stream(ImageFormat::kNone);
  // A null stream is refused outright; no text is checked here.
  EXPECT_FALSE(null_stream.DecodeStream(nullptr, ImageFormat::kNone));
}

TEST(Dispatch, CodesOutsideTheTableFailWithAText) {
  PxImage image(4, 4, 8, ImageFormat::kBmp);
  const std::string file = SampleFile(ImageFormat::kBmp);
  // Code 16 is also the unknown code used in AFailedEncodeLeavesTheOldFileIntact; -1 and 1000 test
  // both sides of the table.
  for (int code : {16, -1, 1000}) {
    EXPECT_FALSE(testkit::DecodeBytes(file, static_cast<ImageFormat>(code), &image));
    EXPECT_STREQ(image.LastError(), "Decode: Unknown or wrong format");
  }
  // The encoder refuses code 0 as well as 16, and the empty stream shows that nothing is written
  // before the format is checked.
  for (int code : {0, 16}) {
    PxMemStream out;
    EXPECT_FALSE(image.EncodeStream(&out, static_cast<ImageFormat>(code)));
    EXPECT_STREQ(image.LastError(), "Encode: Unknown format");
    EXPECT_EQ(out.Size(), 0);
  }
}

TEST(Dispatch, EveryEncoderChecksItsArgumentsAndReportsWriteErrors) {
  for (ImageFormat type : testkit::kWrittenFormats) {
    SCOPED_TRACE(ImageFormatName(type));
    PxImage empty(type);
    PxMemStream out;
    // An image with no pixels must be refused before anything is written.
    EXPECT_FALSE(empty.EncodeStream(&out, type));
    EXPECT_STREQ(empty.LastError(), "null image!!!");

    PxImage image(9, 5, type == ImageFormat::kWbmp ? 1 : 8, type);
    FillSample(&image, type);
    EXPECT_FALSE(image.EncodeStream(nullptr, type));
    EXPECT_STREQ(image.LastError(), "null file handler");

    // A disk that fills up after a few bytes, and one that fills up near the end.
    const size_t whole = testkit::EncodeToBytes(image, type).size();
    // A limit of 3 makes the header write fail; a limit of whole - 1 makes only the very last
    // write fail, which catches an encoder that ignores the result of its final write.
    for (int64_t limit : {int64_t{3}, static_cast<int64_t>(whole) - 1}) {
      testkit::FullStream full(limit);
      image.SetLastError("");
      EXPECT_FALSE(image.EncodeStream(&full, type)) << limit;
      EXPECT_STRNE(image.LastError(), "");
    }
  }
}

TEST(Dispatch, FailedDecodeKeepsTheCallersImageAndConstructorDecodesBytes) {
  const std::string file = SampleFile(ImageFormat::kPcx);
  // The constructor that takes bytes decodes them with detection, since kNone is passed.
  PxImage decoded(file.data(), file.size(), ImageFormat::kNone);
  ASSERT_TRUE(decoded.IsValid()) << decoded.LastError();
  EXPECT_EQ(decoded.Type(), ImageFormat::kPcx);

  PxImage image(2, 2, 24, ImageFormat::kBmp);
  image.SetColourAt(0, 0, PxRgbQuad{1, 2, 3, 0});
  // The first 140 bytes of the PCX sample are a truncated file. The decode must fail with the PCX
  // text and leave the caller's 2 x 2 image and its pixel unchanged.
  EXPECT_FALSE(testkit::DecodeBytes(file.substr(0, 140), ImageFormat::kPcx, &image));
  EXPECT_STREQ(image.LastError(), "corrupted PCX");
  EXPECT_EQ(image.Width(), 2);
  EXPECT_EQ(image.ColourAt(0, 0), (PxRgbQuad{1, 2, 3, 0}));
}

TEST(Dispatch, DecodersHonourTheCallersLimits) {
  for (ImageFormat type : testkit::kWrittenFormats) {
    PxImage image(ImageFormat::kNone);
    image.Info().limits.max_pixels = 40;  // the samples have 45
    EXPECT_FALSE(testkit::DecodeBytes(SampleFile(type), type, &image)) << ImageFormatName(type);
    // 45 is the samples' exact pixel count, so a limit equal to the size is allowed and only a
    // size above it is refused.
    image.Info().limits.max_pixels = 45;
    EXPECT_TRUE(testkit::DecodeBytes(SampleFile(type), type, &image)) << ImageFormatName(type);
  }
}

TEST(SaveFile, WritesTheFileAndLeavesNothingElse) {
  testing::TempDir dir;
  PxImage image(9, 5, 8, ImageFormat::kBmp);
  testkit::FillPaletteImage(&image);
  const std::string path = dir.File("out.gif");
  // The image was made as BMP but is saved as GIF; the format argument decides which encoder runs.
  ASSERT_TRUE(image.SaveFile(path, ImageFormat::kGif)) << image.LastError();
  EXPECT_EQ(testing::ReadFileBytes(path), testkit::EncodeToBytes(image, ImageFormat::kGif));
  // Exactly one entry in the folder means no temporary or side file is left next to the saved one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(SaveFile, AFailedEncodeLeavesTheOldFileIntact) {
  testing::TempDir dir;
  const std::string path = dir.File("keep.wbmp");
  testing::WriteFileBytes(path, "old contents");
  // 300 columns cannot be written as WBMP, so the encode fails before the old file could be
  // replaced.
  PxImage image(300, 5, 1, ImageFormat::kBmp);  // too wide for WBMP
  EXPECT_FALSE(image.SaveFile(path, ImageFormat::kWbmp));
  EXPECT_STREQ(image.LastError(), "Can't save this image as WBMP");
  EXPECT_EQ(testing::ReadFileBytes(path), "old contents");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  // Code 16 is outside the table, so no file appears at the new path.
  EXPECT_FALSE(image.SaveFile(dir.File("new.xyz"), static_cast<ImageFormat>(16)));
  EXPECT_FALSE(std::filesystem::exists(dir.File("new.xyz")));
}

// No SaveReport is passed, so a file that cannot be opened leaves the image's earlier text as it
// was.
TEST(SaveFile, AFolderThatDoesNotExistFailsWithoutANewText) {
  PxImage image(2, 2, 8, ImageFormat::kBmp);
  image.SetLastError("before");
  EXPECT_FALSE(image.SaveFile("/nonexistent-folder/x.bmp", ImageFormat::kBmp));
  EXPECT_STREQ(image.LastError(), "before");
}

}  // namespace
}  // namespace vellumora::imagelib
