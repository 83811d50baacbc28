// JP2 files and code streams against OpenJPEG's own opj_compress and opj_decompress, and
// component layouts those tools do not make, written here through OpenJPEG's calls.
#include <gtest/gtest.h>
#include <openjpeg.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "ToolPipe.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxJpeg2000Header.h"
#include "imagelib/PxMemStream.h"
#include "support/TempDir.h"

namespace vellumora::imagelib {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;
using testkit::Pixels;
using testkit::Tool;

// The defaults describe a full-size, unsigned 8-bit plane. dx and dy are OpenJPEG's sub-sampling
// steps, so a plane of {2, 2} holds a quarter of the samples.
struct Plane {
  uint32_t dx = 1;
  uint32_t dy = 1;
  uint32_t precision = 8;
  bool is_signed = false;
};

// A code stream (or JP2 file) of width x height with the given planes, lossless; sample (x, y)
// of plane c is f(c, x, y).
std::string OpenJpegFile(uint32_t width, uint32_t height, const std::vector<Plane>& planes,
                         OPJ_COLOR_SPACE space, bool jp2, int (*f)(int, uint32_t, uint32_t)) {
  // There is one parameter block per plane, and OpenJPEG takes each plane's own sample grid from
  // its w and h.
  std::vector<opj_image_cmptparm_t> parameters(planes.size());
  for (size_t c = 0; c < planes.size(); ++c) {
    opj_image_cmptparm_t& p = parameters[c];
    p = {};
    p.dx = planes[c].dx;
    p.dy = planes[c].dy;
    // Plane sizes round up. A 20 x 10 picture with steps of 2 gets a 10 x 5 plane, and a width of
    // 45 with a step of 2 would give 23 columns.
    p.w = (width + p.dx - 1) / p.dx;
    p.h = (height + p.dy - 1) / p.dy;
    p.prec = planes[c].precision;
    p.sgnd = planes[c].is_signed ? 1 : 0;
  }
  opj_image_t* image =
      opj_image_create(static_cast<OPJ_UINT32>(planes.size()), parameters.data(), space);
  // The image area is the whole picture from the origin; the parameters above only give each
  // plane's sample grid.
  image->x0 = image->y0 = 0;
  image->x1 = width;
  image->y1 = height;
  for (size_t c = 0; c < planes.size(); ++c) {
    for (uint32_t y = 0; y < parameters[c].h; ++y) {
      for (uint32_t x = 0; x < parameters[c].w; ++x) {
        // Samples are stored row by row at each plane's own width, so f receives plane
        // coordinates, not picture coordinates.
        image->comps[c].data[y * parameters[c].w + x] = f(static_cast<int>(c), x, y);
      }
    }
  }
  opj_cparameters_t settings;
  opj_set_default_encoder_parameters(&settings);
  // Three resolution levels, the same as the -n 3 that Compress hands to opj_compress.
  settings.numresolution = 3;
  // The codec, not the file name below, decides between a JP2 file and a bare code stream.
  opj_codec_t* codec = opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
  opj_setup_encoder(codec, &settings, image);
  testing::TempDir dir;
  const std::string path = dir.File("made.j2k");
  // OPJ_FALSE opens the file stream for writing rather than reading.
  opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
  // The && chain stops at the first step that fails, so ok is false if any of the three fails.
  const bool ok = opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
                  opj_end_compress(codec, stream);
  // The stream, codec and image are all released whether or not encoding worked, and only after
  // that is the file read back.
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(image);
  // This is EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
  // returning void. A failed encode still returns whatever the file holds.
  EXPECT_TRUE(ok);
  return ReadFileBytes(path);
}

class Jpeg2000Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test of this fixture is skipped when opj_compress cannot be found.
    if (!vellumora::testing::HaveProgram("opj_compress")) GTEST_SKIP() << "no opj_compress";
    WriteFileBytes(dir_.File("picture.ppm"), testkit::WritePpm(testkit::TestPicture(45, 37)));
    Pixels grey = testkit::TestPicture(45, 37);
    std::string pgm = "P5\n45 37\n255\n";
    // The grey picture takes the green byte of each RGB triple, the same channel the grey case of
    // OpjDecompressReadsWhatWeWrite uses.
    for (size_t i = 0; i < grey.data.size(); i += 3) pgm += static_cast<char>(grey.data[i + 1]);
    WriteFileBytes(dir_.File("picture.pgm"), pgm);
  }
  std::string Compress(const std::string& input, const std::string& output,
                       const std::vector<std::string>& options) {
    // All files live in the fixture's temporary directory. The -n 3 matches the levels
    // OpenJpegFile uses.
    std::vector<std::string> argv = {
        "opj_compress", "-i", dir_.File(input), "-o", dir_.File(output), "-n", "3"};
    argv.insert(argv.end(), options.begin(), options.end());
    Tool(argv, "");
    return ReadFileBytes(dir_.File(output));
  }
  // The output's extension makes opj_decompress write PGM for grey and PPM for colour, and ReadPnm
  // reads either.
  Pixels Decompress(const std::string& bytes, const std::string& name, bool grey) {
    WriteFileBytes(dir_.File(name), bytes);
    const std::string out = dir_.File(grey ? "decoded.pgm" : "decoded.ppm");
    Tool({"opj_decompress", "-i", dir_.File(name), "-o", out}, "");
    return testkit::ReadPnm(ReadFileBytes(out));
  }

  testing::TempDir dir_;
};

// JP2 files and bare code streams are both passed as kJp2. The cases below decode .j2k streams
// this way and still expect kJp2 as the type.
bool Decode(const std::string& bytes, PxImage* image, ImageFormat type = ImageFormat::kJp2) {
  return testkit::DecodeBytes(bytes, type, image);
}

TEST_F(Jpeg2000Test, DecodesWhatOpjCompressWritesAsOpjDecompressDoes) {
  struct Case {
    const char* name;
    const char* input;
    const char* output;
    std::vector<std::string> options;
    int bits;
  } cases[] = {
      {"JP2 lossless", "picture.ppm", "a.jp2", {}, 24},
      {"JP2 at a ratio of 20", "picture.ppm", "b.jp2", {"-r", "20"}, 24},
      {"code stream", "picture.ppm", "c.j2k", {}, 24},
      {"code stream, irreversible, no colour transform",
       "picture.ppm",
       "d.j2k",
       {"-I", "-mct", "0", "-r", "5"},
       24},
      {"grey JP2", "picture.pgm", "e.jp2", {}, 8},
      {"grey tiles", "picture.pgm", "f.j2k", {"-t", "16,16"}, 8},
  };
  // Each case compresses with opj_compress, decodes the bytes with our codec, and compares the
  // result with opj_decompress on the same bytes. A depth of 8 selects the PGM path.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Compress(c.input, c.output, c.options);
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(file, &image)) << image.LastError();
    EXPECT_EQ(image.BitsPerPixel(), c.bits);
    EXPECT_EQ(image.Type(), ImageFormat::kJp2);
    const Pixels theirs = Decompress(file, c.output, c.bits == 8);
    EXPECT_EQ(testkit::PixelsOf(image), theirs) << testkit::PixelsOf(image).FirstDifference(theirs);
  }
}

TEST_F(Jpeg2000Test, OpjDecompressReadsWhatWeWrite) {
  for (ImageFormat type : {ImageFormat::kJp2, ImageFormat::kJpc}) {
    for (bool grey : {false, true}) {
      SCOPED_TRACE(std::string(ImageFormatName(type)) + (grey ? " grey" : " colour"));
      PxImage image(ImageFormat::kNone);
      testkit::FillRgbImage(&image, testkit::TestPicture(45, 37));
      // The grey variant becomes an 8-bit palette image with a grey-ramp palette, indexed by each
      // pixel's green value.
      if (grey) {
        PxImage ramp(45, 37, 8, ImageFormat::kBmp);
        ramp.MakeGreyPalette();
        for (int y = 0; y < 37; ++y) {
          for (int x = 0; x < 45; ++x) ramp.SetIndexAt(x, y, image.ColourAt(x, y).green);
        }
        image.TakeOver(ramp);
      }
      image.Info().quality = 100;  // lossless
      const std::string lossless = testkit::EncodeToBytes(image, type);
      ASSERT_FALSE(lossless.empty()) << image.LastError();
      // The lossless file must come back unchanged through opj_decompress.
      EXPECT_EQ(Decompress(lossless, type == ImageFormat::kJp2 ? "o.jp2" : "o.j2k", grey),
                testkit::PixelsOf(image));
      image.Info().quality = 10;  // a tenth of the raw size
      const std::string lossy = testkit::EncodeToBytes(image, type);
      ASSERT_FALSE(lossy.empty()) << image.LastError();
      const size_t raw = size_t{45} * 37 * (grey ? 1 : 3);
      // For colour the raw size is 45 x 37 x 3 = 4995 bytes, so the file may be at most 499 + 200
      // = 699 bytes; for grey, 1665 raw bytes allow 366.
      EXPECT_LE(lossy.size(), raw / 10 + 200);
      PxImage back(ImageFormat::kNone);
      ASSERT_TRUE(Decode(lossy, &back)) << back.LastError();
      // The lossy file is only checked to decode at the same depth, not for exact pixels.
      EXPECT_EQ(back.BitsPerPixel(), grey ? 8 : 24);
    }
  }
  // A picture smaller than the levels of a default encode.
  PxImage tiny(3, 2, 24, ImageFormat::kBmp);
  EXPECT_FALSE(testkit::EncodeToBytes(tiny, ImageFormat::kJp2).empty()) << tiny.LastError();
}

// Values wrap at 256 and each plane is offset by 40, so the planes differ at every sample.
int Ramp(int c, uint32_t x, uint32_t y) { return static_cast<int>((x * 7 + y * 3 + c * 40) % 256); }
// Covers the whole signed 12-bit range, -2048 to 2047.
int Twelve(int, uint32_t x, uint32_t y) {
  return static_cast<int>((x * 97 + y * 31) % 4096) - 2048;
}
// Plane 0 is a luma ramp, plane 1 a constant 158 and plane 2 a constant 108, that is chroma
// offsets of +30 and -20 from 128.
int Chroma(int c, uint32_t x, uint32_t y) {
  return c == 0 ? static_cast<int>((x * 5 + y * 3) % 256) : 128 + (c == 1 ? 30 : -20);
}

TEST(Jpeg2000Components, ComponentsFramesYccAndPrecision) {
  // Two components: grey frames, the first by default.
  const std::string two = OpenJpegFile(20, 10, {Plane{}, Plane{}}, OPJ_CLRSPC_GRAY, false, Ramp);
  PxImage first(ImageFormat::kNone);
  ASSERT_TRUE(Decode(two, &first)) << first.LastError();
  // Two grey components are reported as two frames.
  EXPECT_EQ(first.Info().frame_count, 2);
  // Row 9 of this 10-row image holds the file's row 0, so decoded rows run bottom up; every check
  // in this test uses that pairing.
  EXPECT_EQ(first.IndexAt(3, 9), Ramp(0, 3, 0));
  PxImage second(ImageFormat::kNone);
  // Frame 1 selects the second component, and frame 2 is past the last and is refused.
  second.Info().frame = 1;
  ASSERT_TRUE(Decode(two, &second));
  EXPECT_EQ(second.IndexAt(3, 9), Ramp(1, 3, 0));
  PxImage beyond(ImageFormat::kNone);
  beyond.Info().frame = 2;
  EXPECT_FALSE(Decode(two, &beyond));
  EXPECT_STREQ(beyond.LastError(), "wrong frame!");

  // Four components: colour with alpha.
  const std::string four = OpenJpegFile(20, 10, {{}, {}, {}, {}}, OPJ_CLRSPC_SRGB, true, Ramp);
  PxImage rgba(ImageFormat::kNone);
  ASSERT_TRUE(Decode(four, &rgba)) << rgba.LastError();
  ASSERT_NE(rgba.AlphaPlane(), nullptr);
  // The quad takes the components in reverse, the third one first, and leaves its fourth field 0.
  // The fourth component goes to the alpha plane instead.
  EXPECT_EQ(rgba.ColourAt(5, 9),
            (PxRgbQuad{static_cast<uint8_t>(Ramp(2, 5, 0)), static_cast<uint8_t>(Ramp(1, 5, 0)),
                       static_cast<uint8_t>(Ramp(0, 5, 0)), 0}));
  EXPECT_EQ(rgba.AlphaAt(5, 9), Ramp(3, 5, 0));

  // Signed 12-bit samples are scaled to 8 bits, not cut to their low byte.
  const std::string deep =
      OpenJpegFile(20, 10, {Plane{1, 1, 12, true}}, OPJ_CLRSPC_GRAY, false, Twelve);
  PxImage scaled(ImageFormat::kNone);
  ASSERT_TRUE(Decode(deep, &scaled)) << scaled.LastError();
  for (uint32_t x = 0; x < 20; ++x) {
    // This is rounded scaling from 0..4095 to 0..255: -2048 gives 0, 2047 gives 255, and 0 gives
    // 524287 / 4095 = 128.
    const int expected = ((Twelve(0, x, 0) + 2048) * 255 + 2047) / 4095;
    EXPECT_EQ(scaled.IndexAt(x, 9), expected) << x;
  }

  // YCC with half-size chroma: a grey luma ramp with a fixed tint, back in red, green, blue.
  const std::string ycc =
      OpenJpegFile(20, 10, {Plane{}, Plane{2, 2}, Plane{2, 2}}, OPJ_CLRSPC_SYCC, true, Chroma);
  PxImage colour(ImageFormat::kNone);
  ASSERT_TRUE(Decode(ycc, &colour)) << colour.LastError();
  // The half-width chroma planes must be spread back over all 20 columns.
  ASSERT_EQ(colour.Width(), 20);
  const PxRgbQuad c = colour.ColourAt(15, 9);
  const double luma = Chroma(0, 15, 0);
  // At x = 15 the luma is 75, so red is 75 - 28.04 = 46.96, green is 75 - 10.32 + 14.28 = 78.96
  // and blue is 75 + 53.16 = 128.16, each allowed a slack of 1.
  EXPECT_NEAR(c.red, luma + 1.402 * -20, 1);
  EXPECT_NEAR(c.green, luma - 0.344136 * 30 - 0.714136 * -20, 1);
  EXPECT_NEAR(c.blue, luma + 1.772 * 30, 1);
}

TEST(Jpeg2000Components, RefusedFilesAndImages) {
  std::vector<Plane> many(65);
  // Sixty-five components are refused by their count, with an unspecified colour space.
  const std::string sixty_five = OpenJpegFile(4, 4, many, OPJ_CLRSPC_UNSPECIFIED, false, Ramp);
  PxImage image(ImageFormat::kNone);
  EXPECT_FALSE(Decode(sixty_five, &image));
  EXPECT_STREQ(image.LastError(), "error: too much components");

  // The header's size is checked before anything is decoded.
  const std::string big = OpenJpegFile(300, 300, {Plane{}}, OPJ_CLRSPC_GRAY, false, Ramp);
  PxImage limited(ImageFormat::kNone);
  // The picture has 90,000 pixels and the limit is one row fewer, 89,700, so the header alone
  // exceeds it.
  limited.Info().limits.max_pixels = 300 * 299;
  EXPECT_FALSE(Decode(big, &limited));
  EXPECT_STREQ(limited.LastError(), "PXIMAGE_MAX_MEMORY exceeded");

  // Empty input, junk, a cut header and a stream cut in half all end in the same load error; a
  // half stream is not accepted here.
  for (const std::string& bytes :
       {std::string(), std::string(200, 'x'), big.substr(0, 60), big.substr(0, big.size() / 2)}) {
    PxImage broken(ImageFormat::kNone);
    EXPECT_FALSE(Decode(bytes, &broken));
    EXPECT_STREQ(broken.LastError(), "error: cannot load image data");
  }

  // A 1-bit image with a black-and-white palette is refused by the JPEG 2000 writer.
  PxImage mono(8, 8, 1, ImageFormat::kBmp);
  mono.SetPaletteEntry(1, 255, 255, 255);  // black and white is not the ramp 0, 1
  PxMemStream out;
  EXPECT_FALSE(mono.EncodeStream(&out, ImageFormat::kJp2));
  EXPECT_STREQ(mono.LastError(), "JasPer can save only RGB or GrayScale images");
}

}  // namespace
}  // namespace vellumora::imagelib

namespace vellumora::imagelib {
namespace {

// A main header a hundred bytes long: SIZ with the given tiling, then COD, QCD and one empty
// tile part, which is all OpenJPEG needs to set every tile up.
std::string TiledCodeStream(uint32_t size, uint32_t tile, uint32_t components) {
  std::string b;
  // u16 and u32 write big-endian, high byte first, as code stream fields are stored. The commas
  // only sequence the calls.
  auto u8 = [&](uint32_t v) { b.push_back(static_cast<char>(v & 0xFF)); };
  auto u16 = [&](uint32_t v) { u8(v >> 8), u8(v); };
  auto u32 = [&](uint32_t v) { u16(v >> 16), u16(v); };
  u16(0xFF4F);
  // The SIZ length counts 3 bytes per component on top of 38, which is 41 for one component. The
  // whole stream then comes to 96 bytes, under the 120 the test checks.
  u16(0xFF51), u16(38 + 3 * components), u16(0), u32(size), u32(size), u32(0), u32(0);
  u32(tile), u32(tile), u32(0), u32(0), u16(components);
  // Each component's 3 bytes follow from offset 42 on, which SizMarkerTable relies on when it cuts
  // or patches bytes.
  for (uint32_t c = 0; c < components; ++c) u8(7), u8(1), u8(1);
  u16(0xFF52), u16(12), u8(0), u8(0), u16(1), u8(0), u8(5), u8(4), u8(4), u8(0), u8(1);
  u16(0xFF5C), u16(19), u8(0x40);
  for (int band = 0; band < 16; ++band) u8(0x40);
  u16(0xFF90), u16(10), u16(0), u32(16), u8(0), u8(1), u16(0xFF93), u16(0xFFD9);
  return b;
}

std::string InJp2Box(const std::string& code_stream) {
  const std::string signature("\x00\x00\x00\x0C\x6A\x50\x20\x20\x0D\x0A\x87\x0A", 12);
  const std::string ftyp(
      "\x00\x00\x00\x14"
      "ftypjp2 \x00\x00\x00\x00jp2 ",
      20);
  std::string box("\x00\x00\x00\x00jp2c", 8);  // length 0: the box runs to the end
  return signature + ftyp + box + code_stream;
}

TEST(Jpeg2000Header, TilesAreCountedBeforeOpenJpegSetsThemUp) {
  // 65,025 tiles of one pixel: OpenJPEG would take some 600 MB to read this header.
  const std::string many_tiles = TiledCodeStream(255, 1, 1);
  // The stream stays tiny while the tile count is 255 x 255, so the refusal has to come from
  // counting tiles, not from the input's size.
  ASSERT_LT(many_tiles.size(), 120u);
  // The same stream must be refused both bare and wrapped in a JP2 box.
  for (const std::string& bytes : {many_tiles, InJp2Box(many_tiles)}) {
    PxImage image(ImageFormat::kNone);
    EXPECT_FALSE(Decode(bytes, &image));
    EXPECT_STREQ(image.LastError(), "PXIMAGE_MAX_MEMORY exceeded");
  }
  // The cost follows the components too, and the limits the image carries.
  PxImage small_budget(ImageFormat::kNone);
  // 4 << 20 is 4 MiB. 4096 / 256 gives 16 x 16 = 256 tiles, each carrying 64 components.
  small_budget.Info().limits.max_bytes = 4 << 20;
  EXPECT_FALSE(Decode(TiledCodeStream(4096, 256, 64), &small_budget));
  EXPECT_STREQ(small_budget.LastError(), "PXIMAGE_MAX_MEMORY exceeded");
}

TEST(Jpeg2000Header, SizMarkerTable) {
  struct Case {
    const char* what;
    std::string bytes;
    bool parsed;
    uint64_t tiles;
  };
  const std::string good = TiledCodeStream(300, 128, 3);
  std::string zero_tile = good;
  // Offset 27 is the low byte of the tile width, which spans offsets 24 to 27. 128 fits in that
  // byte, so zeroing it makes the width 0.
  zero_tile[27] = 0;  // tile width 0
  // Components start at offset 42 with 3 bytes each, so 47 bytes keep the first component and two
  // bytes of the second.
  std::string cut = good.substr(0, 42 + 5);
  std::string no_siz = good;
  // Offset 3 is the second byte of the marker after the start marker; 0x52 turns SIZ into COD.
  no_siz[3] = 0x52;
  std::string zero_sampling = good;
  // The second component's entry spans offsets 45 to 47, and offset 46 is its second byte.
  zero_sampling[46] = 0;  // the second component's horizontal step
  const Case cases[] = {
      {"300 x 300 in tiles of 128", good, true, 9}, {"tile width 0", zero_tile, false, 0},
      {"components cut short", cut, false, 0},      {"COD where SIZ belongs", no_siz, false, 0},
      {"sub-sampling 0", zero_sampling, false, 0},
  };
  for (const Case& c : cases) {
    PxJpeg2000Size size;
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    // 300 / 128 rounds up to 3 tiles a side, so the good header gives 9 tiles.
    EXPECT_EQ(PxJpeg2000Header::ParseCodeStream(bytes, c.bytes.size(), &size), c.parsed) << c.what;
    if (c.parsed) {
      EXPECT_EQ(size.tiles, c.tiles) << c.what;
      EXPECT_EQ(size.width, 300u) << c.what;
      EXPECT_EQ(size.components, 3u) << c.what;
    }
  }
}

}  // namespace
}  // namespace vellumora::imagelib
