// Files made by ImageMagick and netpbm decode to exactly the pixels those programs read from
// them; our files decode in two other readers to exactly our pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxImageGIF.h"
#include "imagelib/PxMemStream.h"

namespace vellumora::imagelib {
namespace {

using testkit::Pixels;

// kFew256 passes 31 and kFew16 passes 16 to FewColourPicture. kMono, the default branch, is the
// only input sent as PBM rather than PPM.
enum class Input { kMany, kFew256, kFew16, kMono };

// One outside tool pair per case. make turns InputFile's picture into the format under test, and
// read turns that file into the PNM or PAM our decoder must match. The fields after read are
// positional in the Producers table, so a case that needs keep must also restate width and height.
struct Producer {
  const char* name;
  Input input;
  std::vector<std::string> make;  // picture on standard input, file on standard output
  std::vector<std::string> read;  // the file on standard input, PNM or PAM on standard output
  // 37 by 23 unless a case gives its own size. 37 pixels make 37 bits at 1 bit and 111 bytes at 24
  // bits, so rows do not end on a byte or 4-byte boundary.
  int width = 37;
  int height = 23;
  // Bits a format keeps of each channel (5 of 16-bit pixels): other readers widen them in
  // their own way, so only these are compared.
  uint8_t keep[3] = {0xFF, 0xFF, 0xFF};
};

// A marker, not a program. Resolve replaces it with whatever testkit::ImageMagick() returns, so
// the tables can name ImageMagick without knowing its path.
const std::string kIm = "@IM";  // stands for ImageMagick's convert

// Only argv[0] is replaced, and only when it equals kIm. If ImageMagick() returns an empty string,
// the result starts with an empty name, which the tests treat as the cue to skip.
std::vector<std::string> Resolve(const std::vector<std::string>& argv) {
  std::vector<std::string> out = argv;
  if (!out.empty() && out[0] == kIm) out[0] = testkit::ImageMagick();
  return out;
}

// The picture goes to the tool as PPM or PBM text on standard input. Width and height come from
// the case, so a size override reaches the tool and, through the tool's output, the comparison.
std::string InputFile(const Producer& p) {
  switch (p.input) {
    case Input::kMany:
      return testkit::WritePpm(testkit::TestPicture(p.width, p.height));
    case Input::kFew256:
      return testkit::WritePpm(testkit::FewColourPicture(p.width, p.height, 31));
    case Input::kFew16:
      return testkit::WritePpm(testkit::FewColourPicture(p.width, p.height, 16));
    default:
      return testkit::WritePbm(testkit::MonoPicture(p.width, p.height));
  }
}

// ImageMagick reading a file of the given format from standard input.
std::vector<std::string> ImRead(const std::string& format, const char* out = "ppm:-") {
  // "-depth 8" makes ImageMagick write 8-bit channels, the depth our decoded pixels are compared
  // at. out defaults to PPM; the ICO readers ask for PAM so alpha can come through.
  return {kIm, format + ":-", "-depth", "8", out};
}

// Each entry is name, input, make, read and, where given, width, height and keep. In the 5-6-5 and
// 5-5-5 entries, 0xF8 keeps a channel's top five bits and 0xFC its top six.
std::vector<Producer> Producers() {
  return {
      {"ppmtobmp 24 bits", Input::kMany, {"ppmtobmp", "-bpp", "24"}, {"bmptopnm"}},
      {"ppmtobmp 8 bits", Input::kFew256, {"ppmtobmp", "-bpp", "8"}, {"bmptopnm"}},
      {"ppmtobmp 4 bits", Input::kFew16, {"ppmtobmp", "-bpp", "4"}, {"bmptopnm"}},
      {"ppmtobmp 1 bit", Input::kMono, {"ppmtobmp", "-bpp", "1"}, {"bmptopnm"}},
      {"ppmtobmp OS/2 header", Input::kFew256, {"ppmtobmp", "-os2", "-bpp", "8"}, {"bmptopnm"}},
      {"convert BMP3 24 bits", Input::kMany, {kIm, "ppm:-", "bmp3:-"}, ImRead("bmp3")},
      {"convert BMP3 run-length 8 bits",
       Input::kFew256,
       {kIm, "ppm:-", "-type", "palette", "-compress", "RLE", "bmp3:-"},
       ImRead("bmp3")},
      {"convert BMP 5-6-5 bit fields",
       Input::kMany,
       {kIm, "ppm:-", "-define", "bmp:subtype=RGB565", "bmp:-"},
       ImRead("bmp"),
       37,
       23,
       {0xF8, 0xFC, 0xF8}},
      {"convert BMP 5-5-5 bit fields",
       Input::kMany,
       {kIm, "ppm:-", "-define", "bmp:subtype=RGB555", "bmp:-"},
       ImRead("bmp"),
       37,
       23,
       {0xF8, 0xF8, 0xF8}},
      {"convert BMP 32 bits with alpha",
       Input::kMany,
       {kIm, "ppm:-", "-alpha", "set", "bmp:-"},
       ImRead("bmp")},
      {"convert BMP palette v5 header",
       Input::kFew16,
       {kIm, "ppm:-", "-type", "palette", "bmp:-"},
       ImRead("bmp")},
      {"pamtogif", Input::kFew256, {"pamtogif"}, {"giftopnm"}},
      {"pamtogif interlaced", Input::kFew256, {"pamtogif", "-interlace"}, {"giftopnm"}},
      {"pamtogif black and white", Input::kMono, {"pamtogif"}, {"giftopnm"}},
      {"convert GIF", Input::kFew256, {kIm, "ppm:-", "gif:-"}, ImRead("gif")},
      {"convert GIF interlaced",
       Input::kFew16,
       {kIm, "ppm:-", "-interlace", "GIF", "gif:-"},
       ImRead("gif")},
      {"convert GIF tall interlaced",
       Input::kFew256,
       {kIm, "ppm:-", "-interlace", "GIF", "gif:-"},
       ImRead("gif"),
       5,
       61},
      {"pamtowinicon", Input::kFew256, {"pamtowinicon"}, {"winicontopam"}},
      {"pamtowinicon true colour", Input::kMany, {"pamtowinicon"}, {"winicontopam"}},
      {"convert ICO", Input::kMany, {kIm, "ppm:-", "ico:-"}, ImRead("ico")},
      {"pamtotga colour-mapped", Input::kFew256, {"pamtotga", "-cmap"}, {"tgatoppm"}},
      {"pamtotga raw true colour", Input::kMany, {"pamtotga", "-rgb", "-norle"}, {"tgatoppm"}},
      {"pamtotga run-length true colour", Input::kMany, {"pamtotga", "-rgb"}, {"tgatoppm"}},
      {"pamtotga run-length grey", Input::kMono, {"pamtotga", "-mono"}, {"tgatoppm"}},
      // ImageMagick 6.9 writes a TGA file's rows top first while its header says bottom
      // first; netpbm, like us, goes by the header.
      {"convert TGA", Input::kMany, {kIm, "ppm:-", "tga:-"}, {"tgatoppm"}},
      {"convert TGA run-length",
       Input::kMany,
       {kIm, "ppm:-", "-compress", "RLE", "tga:-"},
       {"tgatoppm"}},
      {"convert TGA colour-mapped",
       Input::kFew256,
       {kIm, "ppm:-", "-type", "palette", "tga:-"},
       {"tgatoppm"}},
      {"ppmtopcx 16 colours in planes", Input::kFew16, {"ppmtopcx"}, {"pcxtoppm"}},
      {"ppmtopcx 8 bits", Input::kFew256, {"ppmtopcx", "-8bit"}, {"pcxtoppm"}},
      {"ppmtopcx 24 bits", Input::kMany, {"ppmtopcx", "-24bit"}, {"pcxtoppm"}},
      {"ppmtopcx black and white", Input::kMono, {"ppmtopcx"}, {"pcxtoppm"}},
      {"convert PCX", Input::kMany, {kIm, "ppm:-", "pcx:-"}, ImRead("pcx")},
      {"convert PCX palette",
       Input::kFew256,
       {kIm, "ppm:-", "-type", "palette", "pcx:-"},
       ImRead("pcx")},
      {"pbmtowbmp", Input::kMono, {"pbmtowbmp"}, {"wbmptopbm"}},
      {"pbmtowbmp wide", Input::kMono, {"pbmtowbmp"}, {"wbmptopbm"}, 300, 130},
      {"convert WBMP", Input::kMono, {kIm, "pbm:-", "wbmp:-"}, ImRead("wbmp"), 200, 3},
  };
}

class DecodeOracleFiles : public ::testing::TestWithParam<Producer> {};

// Builds the file with make, lets read decode it into the oracle's pixels, then decodes the same
// bytes ourselves with the format left for detection, and compares the two.
TEST_P(DecodeOracleFiles, DecodesToTheOraclesPixels) {
  const Producer& p = GetParam();
  const auto make = Resolve(p.make);
  const auto read = Resolve(p.read);
  // Resolve leaves an empty program name when ImageMagick was not found. Checking both argv[0]s
  // covers cases where ImageMagick is on either side.
  if (make[0].empty() || read[0].empty()) GTEST_SKIP() << "ImageMagick is not installed";
  REQUIRE_PROGRAM(make[0]);
  REQUIRE_PROGRAM(read[0]);
  std::string error;
  // An empty result counts as the tool failing, and error is printed to show why.
  const std::string file = testkit::Pipe(make, InputFile(p), &error);
  ASSERT_FALSE(file.empty()) << error;
  const std::string oracle = testkit::Pipe(read, file, &error);
  ASSERT_FALSE(oracle.empty()) << error;
  // Alpha is dropped so the 32-bit BMP case is judged on colour alone, like PixelsOf(image) below,
  // which is taken without alpha.
  Pixels expected = testkit::ReadPnm(oracle).WithoutAlpha();
  // Data is interleaved red, green, blue, so i % 3 picks the channel's mask. With 5-6-5, a green
  // of 0x87 becomes 0x84 and a red of 0x87 becomes 0x80. Only expected is masked, so actual must
  // already have the dropped low bits at zero.
  for (size_t i = 0; i < expected.data.size(); ++i) expected.data[i] &= p.keep[i % 3];

  // With kNone the decoder must recognise the format from the bytes, so every case also tests
  // detection.
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(file, ImageFormat::kNone, &image)) << image.LastError();
  const Pixels actual = testkit::PixelsOf(image);
  EXPECT_EQ(actual, expected) << actual.FirstDifference(expected);
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_'.
// For example, "ppmtobmp 24 bits" is reported as ppmtobmp_24_bits.
INSTANTIATE_TEST_SUITE_P(Files, DecodeOracleFiles, ::testing::ValuesIn(Producers()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // The cast to unsigned char keeps isalnum defined for bytes above
                             // 127.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// --- Our files in other readers ---

struct Encoding {
  const char* name;
  ImageFormat type;
  // 24 makes MakeImage fill an RGB picture; any other value makes a palette image of that depth.
  int bits;
  bool alpha;
  // Each reader is a full argv. Readers that are not installed are skipped, so a case may end up
  // checked only by our own decoder.
  std::vector<std::vector<std::string>> readers;
  // Copied into image.Info().codec_option before encoding; it stays 0 unless a case sets it.
  int codec_option = 0;
  int width = 37;
  int height = 23;
};

// ImageMagick 6.9 reads a bottom-first TGA file upside down. Whether the installed one does is
// asked with a two-row file; if so its picture is turned back.
std::vector<std::string> ImReadTga() {
  std::vector<std::string> argv = {kIm, "tga:-", "-depth", "8", "ppm:-"};
  // The length 24 must be given, because the bytes contain zeros that would end a plain C string
  // early.
  const std::string probe(
      "\0\0\2\0\0\0\0\0\0\0\0\0\1\0\2\0\x18\0"
      "\0\0\0\xFF\xFF\xFF",
      24);  // bottom row black, top row white
  std::string error;
  const std::string seen = testkit::Pipe(Resolve(argv), probe, &error);
  // A correct reader puts the top row, which is white, first in its PPM. A first byte of 0 means
  // the black bottom row came first, so "-flip" is inserted after "tga:-". Empty output from the
  // probe adds no flip.
  if (!seen.empty() && testkit::ReadPnm(seen).data[0] == 0) argv.insert(argv.begin() + 2, "-flip");
  return argv;
}

// Entries follow Encoding's order: name, type, bits, alpha, readers, then codec_option, width and
// height. "WBMP 200 wide" passes 0 as codec_option so it can reach its size.
std::vector<Encoding> Encodings() {
  return {
      {"BMP 1 bit", ImageFormat::kBmp, 1, false, {{"bmptopnm"}, ImRead("bmp")}},
      {"BMP 4 bits", ImageFormat::kBmp, 4, false, {{"bmptopnm"}, ImRead("bmp")}},
      {"BMP 8 bits", ImageFormat::kBmp, 8, false, {{"bmptopnm"}, ImRead("bmp")}},
      {"BMP 24 bits", ImageFormat::kBmp, 24, false, {{"bmptopnm"}, ImRead("bmp")}},
      {"GIF 1 bit", ImageFormat::kGif, 1, false, {{"giftopnm"}, ImRead("gif")}},
      {"GIF 4 bits", ImageFormat::kGif, 4, false, {{"giftopnm"}, ImRead("gif")}},
      {"GIF 8 bits", ImageFormat::kGif, 8, false, {{"giftopnm"}, ImRead("gif")}},
      {"GIF 8 bits plain codes", ImageFormat::kGif, 8, false, {{"giftopnm"}, ImRead("gif")}, 1},
      {"GIF 8 bits hashed LZW", ImageFormat::kGif, 8, false, {{"giftopnm"}, ImRead("gif")}, 2},
      {"GIF 4 bits hashed LZW", ImageFormat::kGif, 4, false, {{"giftopnm"}, ImRead("gif")}, 2},
      {"GIF 1 bit plain codes", ImageFormat::kGif, 1, false, {{"giftopnm"}, ImRead("gif")}, 1},
      {"GIF large run-length",
       ImageFormat::kGif,
       8,
       false,
       {{"giftopnm"}, ImRead("gif")},
       0,
       301,
       211},
      {"GIF large hashed LZW",
       ImageFormat::kGif,
       8,
       false,
       {{"giftopnm"}, ImRead("gif")},
       2,
       301,
       211},
      {"GIF large plain codes",
       ImageFormat::kGif,
       4,
       false,
       {{"giftopnm"}, ImRead("gif")},
       1,
       301,
       211},
      {"GIF 24-bit mosaic",
       ImageFormat::kGif,
       24,
       false,
       {{kIm, "gif:-", "-layers", "flatten", "-depth", "8", "ppm:-"}}},
      {"ICO 1 bit", ImageFormat::kIco, 1, false, {{"winicontopam"}, ImRead("ico", "pam:-")}},
      {"ICO 4 bits", ImageFormat::kIco, 4, false, {{"winicontopam"}, ImRead("ico", "pam:-")}},
      {"ICO 8 bits", ImageFormat::kIco, 8, false, {{"winicontopam"}, ImRead("ico", "pam:-")}},
      {"ICO 24 bits", ImageFormat::kIco, 24, false, {{"winicontopam"}, ImRead("ico", "pam:-")}},
      {"ICO 24 bits with alpha",
       ImageFormat::kIco,
       24,
       true,
       {{"winicontopam"}, ImRead("ico", "pam:-")}},
      {"TGA 8 bits", ImageFormat::kTga, 8, false, {{"tgatoppm"}, ImReadTga()}},
      {"TGA 24 bits", ImageFormat::kTga, 24, false, {{"tgatoppm"}, ImReadTga()}},
      // ImageMagick reads two-colour PCX files the other way round from netpbm (which reads
      // ppmtopcx's files back as they were made), so it is no judge of them.
      {"PCX 1 bit", ImageFormat::kPcx, 1, false, {{"pcxtoppm"}}},
      {"PCX 4 bits", ImageFormat::kPcx, 4, false, {{"pcxtoppm"}, ImRead("pcx")}},
      {"PCX 8 bits", ImageFormat::kPcx, 8, false, {{"pcxtoppm"}, ImRead("pcx")}},
      {"PCX 24 bits", ImageFormat::kPcx, 24, false, {{"pcxtoppm"}, ImRead("pcx")}},
      {"WBMP", ImageFormat::kWbmp, 1, false, {{"wbmptopbm"}, ImRead("wbmp")}},
      {"WBMP 200 wide", ImageFormat::kWbmp, 1, false, {{"wbmptopbm"}, ImRead("wbmp")}, 0, 200, 131},
  };
}

// Builds the source picture. 24 bits goes through FillRgbImage; other depths are created as
// palette images and filled by FillPaletteImage.
void MakeImage(const Encoding& e, PxImage* image) {
  if (e.bits == 24) {
    testkit::FillRgbImage(image, testkit::TestPicture(e.width, e.height, 2));
  } else {
    ASSERT_NE(image->Create(e.width, e.height, e.bits, e.type), nullptr);
    testkit::FillPaletteImage(image, 3);
    // Two-colour formats hold black and white: give them white first, which they must turn
    // round.
    if (e.bits == 1 && (e.type == ImageFormat::kPcx || e.type == ImageFormat::kWbmp)) {
      image->SetPaletteEntry(0, 255, 255, 255);
      image->SetPaletteEntry(1, 0, 0, 0);
    }
  }
  if (e.alpha) {
    ASSERT_TRUE(image->AlphaMake());
    for (int y = 0; y < e.height; ++y) {
      // x * 7 + y wraps in the cast: at x = 36, y = 22 it is 274, stored as 18.
      for (int x = 0; x < e.width; ++x) image->AlphaPut(x, y, static_cast<uint8_t>(x * 7 + y));
    }
  }
}

class EncodeForOracles : public ::testing::TestWithParam<Encoding> {};

// Encodes once, then checks that file with each installed reader and finally with our own decoder,
// all against the same expected pixels.
TEST_P(EncodeForOracles, OtherReadersSeeOurPixels) {
  const Encoding& e = GetParam();
  PxImage image(e.type);
  MakeImage(e, &image);
  // The codec option travels to the encoder in the image's Info.
  image.Info().codec_option = e.codec_option;
  const std::string file = testkit::EncodeToBytes(image, e.type);
  ASSERT_FALSE(file.empty()) << image.LastError();
  // Taken after encoding, so it reflects the image as the encoder left it. Alpha is included only
  // for the alpha case.
  const Pixels expected = testkit::PixelsOf(image, e.alpha);

  for (const auto& reader : e.readers) {
    const auto argv = Resolve(reader);
    // A reader that resolves to an empty name or is not installed is skipped with a note. The
    // remaining readers and our own check still run.
    if (argv[0].empty() || !::vellumora::testing::HaveProgram(argv[0])) {
      std::cout << "skipping " << reader[0] << ": not installed\n";
      continue;
    }
    // Failures inside the loop name the reader that produced them.
    SCOPED_TRACE(argv[0]);
    std::string error;
    const std::string oracle = testkit::Pipe(argv, file, &error);
    ASSERT_FALSE(oracle.empty()) << error;
    Pixels seen = testkit::ReadPnm(oracle);
    // A reader's PAM may carry an alpha channel, so it is dropped unless the case has alpha.
    if (!e.alpha) seen = seen.WithoutAlpha();
    EXPECT_EQ(seen, expected) << seen.FirstDifference(expected);
  }
  // And our own reader.
  PxImage back(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(file, ImageFormat::kNone, &back)) << back.LastError();
  // Decoding with kNone must also identify the format the file was written in.
  EXPECT_EQ(back.Type(), e.type);
  const Pixels ours = testkit::PixelsOf(back, e.alpha);
  EXPECT_EQ(ours, expected) << ours.FirstDifference(expected);
}

INSTANTIATE_TEST_SUITE_P(Files, EncodeForOracles, ::testing::ValuesIn(Encodings()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace vellumora::imagelib
