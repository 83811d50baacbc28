// PNM, PGX and Sun raster: files made by netpbm and OpenJPEG's tools, read back by them, and
// hand-built files for the layouts and damage those tools do not make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "ToolPipe.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"
#include "support/TempDir.h"

namespace vellumora::imagelib {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;
using testkit::Pixels;
using testkit::Tool;

// Puts the image before the type, in the order these tests read, and returns whether the kit's
// decoder succeeded.
bool Decode(const std::string& bytes, PxImage* image, ImageFormat type) {
  return testkit::DecodeBytes(bytes, type, image);
}

// Gives the 37 by 23 test picture as PPM bytes; most netpbm-made files below are converted from
// these bytes.
std::string Picture() { return testkit::WritePpm(testkit::TestPicture(37, 23)); }

// One file for ExpectDecodes: the name labels its failures in the trace, and file holds the bytes
// to decode.
struct MadeFile {
  const char* name;
  std::string file;
  int bits;  // of the decoded image
};

// Each file decodes to the depth given and to the pixels `expected` reads from it.
void ExpectDecodes(const std::vector<MadeFile>& files, ImageFormat type,
                   Pixels (*expected)(const std::string& file)) {
  for (const MadeFile& f : files) {
    SCOPED_TRACE(f.name);
    PxImage image(ImageFormat::kNone);
    // An ASSERT here returns from ExpectDecodes, so the first file that fails to decode stops the
    // rest of the list.
    ASSERT_TRUE(Decode(f.file, &image, type)) << image.LastError();
    EXPECT_EQ(image.BitsPerPixel(), f.bits);
    EXPECT_EQ(image.Type(), type);
    // The expected pixels come from a second reader run over the same bytes, not from the decoder
    // under test.
    const Pixels theirs = expected(f.file);
    EXPECT_EQ(testkit::PixelsOf(image), theirs) << testkit::PixelsOf(image).FirstDifference(theirs);
  }
}

// A grey image whose palette is the ramp, from the picture's green channel.
void GreyRamp(PxImage* image) {
  const Pixels picture = testkit::TestPicture(37, 23);
  ASSERT_TRUE(image->Create(37, 23, 8, ImageFormat::kBmp));
  image->MakeGreyPalette();
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 37; ++x) {
      // Green of pixel (x, y) in the RGB triples is byte (y * 37 + x) * 3 + 1; for (1, 0) that is
      // byte 4. Picture row y is set at row 22 - y.
      image->SetIndexAt(x, 22 - y, picture.data[(static_cast<size_t>(y) * 37 + x) * 3 + 1]);
    }
  }
}

TEST(Pnm, EveryKindNetpbmMakes) {
  REQUIRE_PROGRAM("pnmtopnm");
  const std::string picture = Picture();
  // The grey file comes from the picture, and the bitmap is thresholded from the grey. Both are
  // raw files; pnmtopnm -plain turns each into its plain-text form below.
  const std::string grey = Tool({"ppmtopgm"}, picture);
  const std::string bitmap = Tool({"pgmtopbm", "-threshold"}, grey);
  // Deeper or odd samples are still expected at 8 or 24 bits. pamdepth gives maxval 65535 or 1000,
  // and ReadPnm reads the same file for the pixels.
  ExpectDecodes(
      {
          {"P1", Tool({"pnmtopnm", "-plain"}, bitmap), 1},
          {"P2", Tool({"pnmtopnm", "-plain"}, grey), 8},
          {"P3", Tool({"pnmtopnm", "-plain"}, picture), 24},
          {"P4", bitmap, 1},
          {"P5", grey, 8},
          {"P6", picture, 24},
          {"P6 of 16 bits", Tool({"pamdepth", "65535"}, picture), 24},
          {"P5 with maxval 1000", Tool({"pamdepth", "1000"}, grey), 8},
          {"P2 of 16 bits", Tool({"pnmtopnm", "-plain"}, Tool({"pamdepth", "65535"}, grey)), 8},
      },
      ImageFormat::kPnm, testkit::ReadPnm);
}

TEST(Pnm, NetpbmReadsWhatWeWrite) {
  REQUIRE_PROGRAM("pnmtopnm");
  PxImage colour(ImageFormat::kNone);
  testkit::FillRgbImage(&colour, testkit::TestPicture(37, 23));
  PxImage grey(ImageFormat::kNone);
  GreyRamp(&grey);
  for (PxImage* image : {&colour, &grey}) {
    const std::string file = testkit::EncodeToBytes(*image, ImageFormat::kPnm);
    ASSERT_FALSE(file.empty()) << image->LastError();
    // The palette grey image must be written as P5 and the RGB one as P6.
    EXPECT_EQ(file.substr(0, 2), image == &grey ? "P5" : "P6");
    const std::string plain = Tool({"pnmtopnm", "-plain"}, file);  // netpbm parses it
    EXPECT_EQ(testkit::ReadPnm(plain), testkit::PixelsOf(*image));
  }
}

TEST(Pnm, DamagedHeadersAndData) {
  // The worked sizes are these. A 4 by 4 P6 needs 48 data bytes and gets 47. A 3 by 1 P2 needs
  // three samples and gets two. 101 is above maxval 100. A P1 digit can only be 0 or 1. The huge
  // image has a header and no data.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no size", "P5\n"},
      {"letters for a size", "P6\nab 3\n255\n"},
      {"maxval 0", "P5\n2 1\n0\n\x01\x02"},
      {"maxval above 16 bits", "P5\n2 1\n65536\n\x01\x02"},
      {"short raw data", "P6\n4 4\n255\n" + std::string(47, '\x10')},
      {"short plain data", "P2\n3 1\n255\n1 2\n"},
      {"plain sample above maxval", "P2\n2 1\n100\n5 101\n"},
      {"plain bitmap digit", "P1\n2 1\n0 2\n"},
      {"huge and empty", "P6\n100000 100000\n255\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    EXPECT_FALSE(Decode(c.bytes, &image, ImageFormat::kPnm));
    // Whichever check fails, the decoder reports the same generic message.
    EXPECT_STREQ(image.LastError(), "error: cannot load image data");
  }
  PxImage image(ImageFormat::kNone);
  // The comment line is skipped, and the plain bitmap's digits need no spaces between them. PBM's
  // 0 is white, so the first digit reads as index 1 and the following 1 as index 0.
  ASSERT_TRUE(Decode("P1\n# a comment\n4 1\n0110", &image, ImageFormat::kPnm)) << image.LastError();
  EXPECT_EQ(image.IndexAt(0, 0), 1);  // white
  EXPECT_EQ(image.IndexAt(1, 0), 0);
}

TEST(Pgx, OpenJpegFilesAndOurs) {
  REQUIRE_PROGRAM("opj_compress");
  testing::TempDir dir;
  PxImage grey(ImageFormat::kNone);
  GreyRamp(&grey);
  WriteFileBytes(dir.File("grey.pgm"), testkit::EncodeToBytes(grey, ImageFormat::kPnm));
  // The JPEG 2000 step must keep the pixels unchanged, since the test compares them exactly with
  // the grey ramp.
  Tool({"opj_compress", "-i", dir.File("grey.pgm"), "-o", dir.File("grey.j2k"), "-n", "3"}, "");
  Tool({"opj_decompress", "-i", dir.File("grey.j2k"), "-o", dir.File("theirs.pgx")}, "");
  // The decompressor is given theirs.pgx, but the test reads theirs_0.pgx, the file written for
  // the image's single component.
  const std::string theirs = ReadFileBytes(dir.File("theirs_0.pgx"));
  PxImage decoded(ImageFormat::kNone);
  ASSERT_TRUE(Decode(theirs, &decoded, ImageFormat::kPgx)) << decoded.LastError();
  EXPECT_EQ(testkit::PixelsOf(decoded), testkit::PixelsOf(grey));
  // Our PGX encoder must write the same bytes as OpenJPEG's.
  EXPECT_EQ(testkit::EncodeToBytes(grey, ImageFormat::kPgx), theirs);

  // Signed 12-bit little-endian samples, and an unsigned big-endian one without a sign.
  PxImage deep(ImageFormat::kNone);
  // The explicit length keeps the zero bytes, which would end a C string: 15 header bytes and 6
  // sample bytes make 21. LM is little-endian and "-" is signed, so 00 F8 is 0xF800, which is
  // -2048.
  ASSERT_TRUE(
      Decode(std::string("PG LM - 12 3 1\n\x00\xF8\x00\x00\xFF\x07", 21), &deep, ImageFormat::kPgx))
      << deep.LastError();
  EXPECT_EQ(deep.IndexAt(0, 0), 0);    // -2048
  EXPECT_EQ(deep.IndexAt(1, 0), 128);  // 0
  EXPECT_EQ(deep.IndexAt(2, 0), 255);  // 2047
  PxImage plain(ImageFormat::kNone);
  // With 13 header bytes and 4 data bytes, the length is 17. ML is big-endian, so 03 FF is 1023,
  // the 10-bit maximum, and it is expected as 255.
  ASSERT_TRUE(Decode(std::string("PG ML 10 2 1\n\x03\xFF\x00\x00", 17), &plain, ImageFormat::kPgx));
  EXPECT_EQ(plain.IndexAt(0, 0), 255);
  EXPECT_EQ(plain.IndexAt(1, 0), 0);

  // The bad headers are an unknown byte order XX and a depth of 17 bits. The last is a 2 by 2
  // image that needs 4 samples and has only 2.
  for (const std::string& bad :
       {std::string("PG XX + 8 2 1\n\x01\x02"), std::string("PG ML + 17 2 1\n\x01\x02\x03\x04"),
        std::string("PG ML + 8 2 2\n\x01\x02")}) {
    PxImage image(ImageFormat::kNone);
    EXPECT_FALSE(Decode(bad, &image, ImageFormat::kPgx)) << bad;
  }
  // The PGX encoder takes only grey images, so a 24-bit one must fail with that message.
  PxImage colour(4, 4, 24, ImageFormat::kBmp);
  PxMemStream out;
  EXPECT_FALSE(colour.EncodeStream(&out, ImageFormat::kPgx));
  EXPECT_STREQ(colour.LastError(), "PGX can save only GrayScale images");
}

TEST(SunRaster, NetpbmFilesBothWays) {
  REQUIRE_PROGRAM("pnmtorast");
  const std::string picture = Picture();
  // With only 20 colours, pnmtorast writes a colour map, and the decoder is expected to expand it
  // to 24 bits.
  const std::string few = testkit::WritePpm(testkit::FewColourPicture(37, 23, 20));
  const std::string grey = Tool({"ppmtopgm"}, picture);
  const std::string bitmap = Tool({"pgmtopbm", "-threshold"}, grey);
  ExpectDecodes(
      {
          {"24 bits", Tool({"pnmtorast"}, picture), 24},
          {"colour map, run-length encoded", Tool({"pnmtorast"}, few), 24},
          {"colour map, standard", Tool({"pnmtorast", "-standard"}, few), 24},
          {"grey map", Tool({"pnmtorast"}, grey), 8},
          {"1 bit", Tool({"pnmtorast"}, bitmap), 1},
      },
      ImageFormat::kRas,
      [](const std::string& file) { return testkit::ReadPnm(Tool({"rasttopnm"}, file)); });
  // Going the other way, our rasters of an RGB picture and of a grey palette image must read back
  // through rasttopnm to the same pixels.
  PxImage colour(ImageFormat::kNone);
  testkit::FillRgbImage(&colour, testkit::TestPicture(37, 23));
  PxImage ramp(ImageFormat::kNone);
  GreyRamp(&ramp);
  for (PxImage* image : {&colour, &ramp}) {
    const std::string file = testkit::EncodeToBytes(*image, ImageFormat::kRas);
    ASSERT_FALSE(file.empty()) << image->LastError();
    EXPECT_EQ(testkit::ReadPnm(Tool({"rasttopnm"}, file)), testkit::PixelsOf(*image));
  }
}

// Builds a 32-byte header of eight big-endian words: magic, width, height, depth, a length of 0,
// type, map type and map length.
std::string RasHeader(uint32_t width, uint32_t height, uint32_t depth, uint32_t type,
                      uint32_t map_type = 0, uint32_t map_length = 0) {
  std::string h;
  for (uint32_t v : {0x59A66A95u, width, height, depth, 0u, type, map_type, map_length}) {
    h += {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
  }
  return h;
}

TEST(SunRaster, HandBuiltLayoutsAndDamage) {
  // 32 bits: a pad byte first, then blue, green, red; type 3 keeps red, green, blue.
  PxImage standard(ImageFormat::kNone);
  ASSERT_TRUE(Decode(RasHeader(1, 1, 32, 1) + std::string("\x00\x01\x02\x03", 4), &standard,
                     ImageFormat::kRas));
  EXPECT_EQ(standard.ColourAt(0, 0), (PxRgbQuad{1, 2, 3, 0}));
  PxImage rgb(ImageFormat::kNone);
  ASSERT_TRUE(
      Decode(RasHeader(1, 1, 32, 3) + std::string("\x00\x01\x02\x03", 4), &rgb, ImageFormat::kRas));
  EXPECT_EQ(rgb.ColourAt(0, 0), (PxRgbQuad{3, 2, 1, 0}));

  // Run-length code: 0x80 0x00 is one 0x80; a run carries on into the next row (rows of 3
  // bytes padded to 4).
  PxImage runs(ImageFormat::kNone);
  // 0x80 0x04 0x07 expands to five 7s. Two finish the first row, one fills its pad byte and two
  // start the second row. Then 0x05 ends that row and a 0x00 pads it. The first row in the file is
  // read at y 1.
  ASSERT_TRUE(Decode(RasHeader(3, 2, 8, 2) + std::string("\x80\x00\x80\x04\x07\x05\x00\x00", 8),
                     &runs, ImageFormat::kRas))
      << runs.LastError();
  EXPECT_EQ(runs.IndexAt(0, 1), 0x80);
  EXPECT_EQ(runs.IndexAt(1, 1), 7);
  EXPECT_EQ(runs.IndexAt(2, 1), 7);
  EXPECT_EQ(runs.IndexAt(0, 0), 7);  // the padding byte took one of the run
  EXPECT_EQ(runs.IndexAt(1, 0), 7);
  EXPECT_EQ(runs.IndexAt(2, 0), 5);

  // Worked sizes: a 4 by 4 24-bit image needs 48 bytes and gets 40. A run of 0x80 0x04 lacks its
  // value byte. A map of 10 bytes is not a whole number of triples. A map of 3000 bytes has no
  // bytes behind it. 60000 by 60000 at 3 bytes per pixel is the huge case.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"depth 4", RasHeader(2, 2, 4, 1) + std::string(8, '\0')},
      {"type 4", RasHeader(2, 2, 8, 4) + std::string(8, '\0')},
      {"short raw data", RasHeader(4, 4, 24, 1) + std::string(40, '\0')},
      {"run-length data ends in a run", RasHeader(3, 2, 8, 2) + std::string("\x80\x04", 2)},
      {"colour map not of triples", RasHeader(2, 2, 8, 1, 1, 10) + std::string(20, '\0')},
      {"colour map beyond the end", RasHeader(2, 2, 8, 1, 1, 3000)},
      {"huge", RasHeader(60000, 60000, 24, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    EXPECT_FALSE(Decode(c.bytes, &image, ImageFormat::kRas));
    // Each damaged raster gives the same generic message, whatever check refused it.
    EXPECT_STREQ(image.LastError(), "error: cannot load image data");
  }
}

TEST(JpegTwoThousandFamily, FormatIsTakenFromTheDataAndDetected) {
  PxImage colour(ImageFormat::kNone);
  testkit::FillRgbImage(&colour, testkit::TestPicture(20, 10));
  for (ImageFormat written :
       {ImageFormat::kJp2, ImageFormat::kJpc, ImageFormat::kPnm, ImageFormat::kRas}) {
    SCOPED_TRACE(ImageFormatName(written));
    // Quality 100 is set so that the JPEG 2000 files are expected to keep the exact pixels
    // compared below.
    colour.Info().quality = 100;
    const std::string file = testkit::EncodeToBytes(colour, written);
    ASSERT_FALSE(file.empty()) << colour.LastError();
    // Told another type of the family, the codec still reads the data's own format.
    PxImage told(ImageFormat::kNone);
    ASSERT_TRUE(Decode(file, &told, ImageFormat::kPgx)) << told.LastError();
    EXPECT_EQ(told.Type(), ImageFormat::kPgx);
    EXPECT_EQ(testkit::PixelsOf(told), testkit::PixelsOf(colour));
    // Detection ends in this codec, which keeps the type it was given: none.
    PxImage detected(ImageFormat::kNone);
    ASSERT_TRUE(Decode(file, &detected, ImageFormat::kNone)) << detected.LastError();
    EXPECT_EQ(detected.Type(), ImageFormat::kNone);
    PxImage dimensions(ImageFormat::kNone);
    // With escape at -1, the decode is expected to succeed and fill in the width but leave the
    // image not valid.
    dimensions.Info().escape = -1;
    ASSERT_TRUE(Decode(file, &dimensions, written));
    EXPECT_EQ(dimensions.Width(), 20);
    EXPECT_FALSE(dimensions.IsValid());
  }
}

}  // namespace
}  // namespace vellumora::imagelib
