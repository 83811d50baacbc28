#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "render/DcTestSupport.h"
#include "render/dc/DeviceImage.h"
#include "render/dc/DrawingHelpers.h"
#include "render/dc/ImageDc.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "util/Dib.h"

namespace vellumora::render {
namespace {

using testing::BitFieldFixture;
using testing::BuildBmpFile;
using testing::BuildPackedDib;
using testing::DibFixture;
using testing::Fixture;
using testing::Rgb;
using testing::WhiteImage;

constexpr int kWidth = 13;  // odd, so rows need padding at every depth
constexpr int kHeight = 9;

uint32_t Expand(uint32_t value, int bits) {
  uint32_t max = (1u << bits) - 1;
  return (value * 255 + max / 2) / max;
}

// One bitmap format and the colour each pixel must come out as.
struct DepthCase {
  const char* name;
  DibFixture fixture;
  std::function<uint32_t(int, int)> stored;    // the stored value of pixel (x, y from the top)
  std::function<uint32_t(int, int)> expected;  // its colour, 0xRRGGBB
};

std::vector<uint32_t> Palette(int entries) {
  std::vector<uint32_t> palette;
  for (int i = 0; i < entries; ++i)
    palette.push_back(
        static_cast<uint32_t>((i * 37 % 256) << 16 | (i * 91 % 256) << 8 | (255 - i * 53 % 256)));
  return palette;
}

std::vector<DepthCase> DepthCases() {
  std::vector<DepthCase> cases;
  for (int bits : {1, 4, 8}) {
    int entries = 1 << bits;
    std::vector<uint32_t> palette = Palette(entries);
    auto index = [entries](int x, int y) { return static_cast<uint32_t>((x + 3 * y) % entries); };
    cases.push_back({bits == 1   ? "1 bit"
                     : bits == 4 ? "4 bits"
                                 : "8 bits",
                     Fixture(bits, kWidth, kHeight, palette), index,
                     [palette, index](int x, int y) { return palette[index(x, y)]; }});
  }
  cases.push_back(
      {"16 bits 5-5-5", Fixture(16, kWidth, kHeight),
       [](int x, int y) { return static_cast<uint32_t>(x * 2 << 10 | y * 3 << 5 | (31 - x)); },
       [](int x, int y) {
         return Expand(x * 2, 5) << 16 | Expand(y * 3, 5) << 8 | Expand(31 - x, 5);
       }});
  DibFixture rgb565 = BitFieldFixture(16, kWidth, kHeight, 0xF800, 0x07E0, 0x001F);
  cases.push_back(
      {"16 bits 5-6-5 bit fields", rgb565,
       [](int x, int y) { return static_cast<uint32_t>(x * 2 << 11 | y * 7 << 5 | x); },
       [](int x, int y) { return Expand(x * 2, 5) << 16 | Expand(y * 7, 6) << 8 | Expand(x, 5); }});
  auto rgb = [](int x, int y) {
    return static_cast<uint32_t>(x * 19 << 16 | y * 28 << 8 | (x * y) % 256);
  };
  cases.push_back({"24 bits", Fixture(24, kWidth, kHeight), rgb, rgb});
  // The fourth byte of a 32-bit pixel is not alpha and must not make pixels transparent.
  cases.push_back({"32 bits", Fixture(32, kWidth, kHeight),
                   [rgb](int x, int y) { return rgb(x, y) | (x % 2 ? 0u : 0x7Fu << 24); }, rgb});
  DibFixture odd_masks = BitFieldFixture(32, kWidth, kHeight, 0x0000FF00, 0x00FF0000, 0xFF000000);
  cases.push_back({"32 bits with bit fields", odd_masks,
                   [rgb](int x, int y) {
                     uint32_t c = rgb(x, y);
                     return (c >> 16 & 0xFF) << 8 | (c >> 8 & 0xFF) << 16 | (c & 0xFF) << 24;
                   },
                   rgb});
  return cases;
}

// Every depth, stored bottom-up and top-down, drawn with a source rectangle at 1:1 (through
// the top-based DrawDib) and stretched 2x in MM_LOENGLISH: each destination pixel shows the
// source pixel it stands for.
TEST(DcDib, EveryDepthDrawnWithASourceRectangle) {
  for (const DepthCase& c : DepthCases()) {
    for (bool top_down : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (top_down ? " top-down" : " bottom-up"));
      DibFixture fixture = c.fixture;
      if (top_down) fixture.height = -fixture.height;
      // Through the bitmap loader's checks, as label images come.
      std::vector<uint8_t> file = BuildBmpFile(fixture, c.stored);
      util::Dib dib;
      ASSERT_TRUE(dib.LoadBytes(file.data(), file.size()));
      DeviceImage image = DeviceImage::FromDib(dib);
      ASSERT_FALSE(image.IsNull()) << image.Error();
      EXPECT_EQ(image.BottomUp(), !top_down);
      EXPECT_FALSE(image.HasTransparency());

      QImage canvas = WhiteImage(100, 100);
      {
        ImageDc dc(&canvas);
        // Source (2, 1)-(9, 6), top-based, at (20, 30) without stretching.
        EXPECT_TRUE(DrawDib(dc, image, 20, 30, 27, 35, 2, 1, 9, 6));
        // The same part doubled, y up: the negative height keeps it upright.
        dc.SetMapMode(kMmLoEnglish);
        int32_t y_src = top_down ? 1 : kHeight - 6;
        EXPECT_TRUE(dc.StretchDIBits(40, -50, 14, -10, 2, y_src, 7, 5, image));
      }
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
          uint32_t want = c.expected(2 + x, 1 + y);
          ASSERT_EQ(Rgb(canvas, 20 + x, 30 + y), want) << x << "," << y;
          ASSERT_EQ(Rgb(canvas, 40 + 2 * x, 50 + 2 * y), want) << x << "," << y;
          ASSERT_EQ(Rgb(canvas, 41 + 2 * x, 51 + 2 * y), want) << x << "," << y;
        }
      }
      EXPECT_EQ(Rgb(canvas, 27, 30), 0xFFFFFFu);
      EXPECT_EQ(Rgb(canvas, 20, 35), 0xFFFFFFu);
      EXPECT_EQ(Rgb(canvas, 54, 50), 0xFFFFFFu);
    }
  }
}

// Bitmaps made by another program, read back by that program as the reference.
TEST(DcDib, MatchesImageMagickOnItsOwnFiles) {
  if (!vellumora::testing::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick is missing";
  vellumora::testing::TempDir dir;
  std::string source = "P6\n13 9\n255\n";
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      source += {static_cast<char>(x * 19), static_cast<char>(y * 28),
                 static_cast<char>((x * 7 + y * 13) % 256)};
  vellumora::testing::WriteFileBytes(dir.File("source.ppm"), source);
  const struct {
    const char* name;
    std::vector<std::string> options;
    int tolerance;
  } cases[] = {
      {"24", {"-type", "TrueColor", "BMP3:"}, 0},
      {"8 run-length", {"-colors", "200", "-type", "Palette", "BMP3:"}, 0},
      {"4", {"-colors", "16", "-type", "Palette", "BMP3:"}, 0},
      {"8", {"-colors", "200", "-type", "Palette", "-compress", "None", "BMP3:"}, 0},
      {"1", {"-monochrome", "BMP3:"}, 0},
      {"565", {"-define", "bmp:subtype=RGB565", "BMP:"}, 1},
      {"555", {"-define", "bmp:subtype=RGB555", "BMP:"}, 1},
      {"32", {"-alpha", "on", "-define", "bmp:format=bmp4", "BMP:"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bmp = dir.File(std::string("made") + c.name + ".bmp");
    std::vector<std::string> make = {"convert", dir.File("source.ppm")};
    make.insert(make.end(), c.options.begin(), c.options.end() - 1);
    make.push_back(c.options.back() + bmp);
    ASSERT_EQ(vellumora::testing::RunProcess(make).exit_code, 0);
    std::string reference_file = dir.File(std::string("back") + c.name + ".ppm");
    ASSERT_EQ(
        vellumora::testing::RunProcess({"convert", bmp, "-depth", "8", reference_file}).exit_code,
        0);
    QImage reference(QString::fromStdString(reference_file));
    ASSERT_FALSE(reference.isNull());

    std::string bytes = vellumora::testing::ReadFileBytes(bmp);
    DeviceImage image = DeviceImage::FromBmpFile(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_FALSE(image.IsNull()) << image.Error();
    ASSERT_EQ(image.Width(), kWidth);
    ASSERT_EQ(image.Height(), kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        QColor ours = image.Image().pixelColor(x, y);
        QColor theirs = reference.pixelColor(x, y);
        ASSERT_NEAR(ours.red(), theirs.red(), c.tolerance) << x << "," << y;
        ASSERT_NEAR(ours.green(), theirs.green(), c.tolerance) << x << "," << y;
        ASSERT_NEAR(ours.blue(), theirs.blue(), c.tolerance) << x << "," << y;
        ASSERT_EQ(ours.alpha(), 255);
      }
    }
  }
}

// Broken bitmaps are refused with the reason, before anything is allocated for them.
TEST(DcDib, BrokenBitmapsAreRefused) {
  auto good = [] {
    return BuildPackedDib(Fixture(8, 4, 4, Palette(256)),
                          [](int x, int y) { return static_cast<uint32_t>(x + y); });
  };
  // The good bitmap with some of its 32-bit header fields replaced.
  auto with = [&](std::vector<std::pair<size_t, uint32_t>> fields) {
    std::vector<uint8_t> dib = good();
    for (auto [at, value] : fields)
      for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return dib;
  };
  auto truncated = [&](size_t size) {
    std::vector<uint8_t> dib = good();
    dib.resize(size);
    return dib;
  };
  const struct {
    const char* name;
    std::vector<uint8_t> dib;
    const char* error;
  } cases[] = {
      {"empty", {}, "The bitmap header is truncated"},
      {"short header", truncated(30), "The bitmap header is truncated"},
      {"unknown header size", with({{0, 20}}), "The bitmap header has an unknown size"},
      {"two planes", with({{12, 2 | 8 << 16}}), "The bitmap must have one plane"},
      {"7 bits per pixel", with({{12, 1 | 7 << 16}}),
       "The bitmap has an unsupported number of bits per pixel"},
      {"JPEG compressed", with({{16, 4}}), "The bitmap is compressed in an unsupported way"},
      {"bit fields at 8 bits", with({{16, 3}}), "The bitmap is compressed in an unsupported way"},
      {"RLE4 at 8 bits", with({{16, 2}}), "The bitmap is compressed in an unsupported way"},
      {"RLE8 top-down", with({{16, 1}, {8, 0xFFFFFFFC}}),
       "A run-length encoded bitmap cannot be stored top-down"},
      {"zero width", with({{4, 0}}), "The bitmap has no pixels"},
      {"negative width", with({{4, 0xFFFFFFF0}}), "The bitmap has no pixels"},
      {"zero height", with({{8, 0}}), "The bitmap has no pixels"},
      {"huge", with({{4, 70000}, {8, 70000}}), "The bitmap is too large"},
      {"colour table cut", truncated(40 + 4 * 100), "The bitmap's colour table is truncated"},
      {"more colours than bytes", with({{32, 0x10000000}}),
       "The bitmap's colour table is truncated"},
      {"pixels cut", truncated(40 + 4 * 256 + 15), "The bitmap's pixel data is truncated"},
      {"bit fields without masks", BuildPackedDib(Fixture(16, 2, 2), [](int, int) { return 0u; }),
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> dib = c.dib;
    if (c.error == nullptr) {  // 16 bits, switched to bit fields with no room for the masks
      dib[16] = 3;
      dib.resize(40);
    }
    DeviceImage image = DeviceImage::FromPackedDib(dib);
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.Error(), c.error ? c.error : "The bitmap's bit masks are missing");
  }
  std::vector<uint8_t> not_bmp = {'B', 'X', 0, 0};
  EXPECT_EQ(DeviceImage::FromBmpFile(not_bmp).Error(), "The file is not a BMP file");
  QImage canvas = WhiteImage(10, 10);
  ImageDc dc(&canvas);
  EXPECT_FALSE(dc.StretchDIBits(0, 0, 5, 5, 0, 0, 5, 5, DeviceImage()));
}

// A run-length encoded bitmap: header, four colours, then the encoded data.
std::vector<uint8_t> RunLengthDib(int bits, int width, int height, std::vector<uint8_t> data) {
  std::vector<uint8_t> dib;
  testing::PutLe32(dib, 40);
  testing::PutLe32(dib, static_cast<uint32_t>(width));
  testing::PutLe32(dib, static_cast<uint32_t>(height));
  testing::PutLe16(dib, 1);
  testing::PutLe16(dib, static_cast<uint32_t>(bits));
  testing::PutLe32(dib, bits == 8 ? 1 : 2);
  testing::PutLe32(dib, static_cast<uint32_t>(data.size()));
  for (int i = 0; i < 4; ++i) testing::PutLe32(dib, 0);
  dib[32] = 6;  // colours used
  for (uint32_t c : {0x000000u, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u, 0x00FFFFu})
    testing::PutLe32(dib, c);
  dib.insert(dib.end(), data.begin(), data.end());
  return dib;
}

std::vector<std::vector<uint32_t>> Pixels(const DeviceImage& image) {
  std::vector<std::vector<uint32_t>> rows;
  for (int y = 0; y < image.Height(); ++y) {
    rows.emplace_back();
    for (int x = 0; x < image.Width(); ++x)
      rows.back().push_back(image.Image().pixel(x, y) & 0xFFFFFF);
  }
  return rows;
}

// Runs, literal runs with their padding, row ends, moves and the bitmap end; skipped pixels
// take colour 0 and nothing outside the bitmap is written, whatever the data asks.
TEST(DcDib, RunLengthEncodedBitmaps) {
  constexpr uint32_t k0 = 0x000000, k1 = 0xFF0000, k2 = 0x00FF00, k3 = 0x0000FF, k4 = 0xFFFF00,
                     k5 = 0x00FFFF;
  const struct {
    const char* name;
    std::vector<uint8_t> dib;
    std::vector<std::vector<uint32_t>> expected;  // top row first
  } cases[] = {
      {"RLE8",
       RunLengthDib(8, 4, 3, {3, 1, 1, 2, 0, 0,          // bottom row: 1 1 1 2
                              0, 3, 1, 2, 3, 0, 0, 0,    // literal 1 2 3, padded
                              0, 2, 1, 0, 2, 3, 0, 1}),  // move right 1, then 3 3, end
       {{k0, k3, k3, k0}, {k1, k2, k3, k0}, {k1, k1, k1, k2}}},
      {"RLE4",
       RunLengthDib(4, 4, 2,
                    {4, 0x12, 0, 0,             // 1 2 1 2
                     0, 3, 0x34, 0x50, 0, 1}),  // literal 3 4 5
       {{k3, k4, k5, k0}, {k1, k2, k1, k2}}},
      {"runs past the row and the top are dropped",
       RunLengthDib(8, 2, 2, {9, 1, 0, 0, 0, 2, 0, 7, 5, 3, 0, 0, 2, 2}),
       {{k0, k0}, {k1, k1}}},
      {"data ending inside a literal run", RunLengthDib(8, 3, 1, {1, 2, 0, 5, 1}), {{k2, k0, k0}}},
      {"no data", RunLengthDib(8, 2, 1, {}), {{k0, k0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceImage image = DeviceImage::FromPackedDib(c.dib);
    ASSERT_FALSE(image.IsNull()) << image.Error();
    EXPECT_EQ(Pixels(image), c.expected);
  }
}

// The rows start where the file header says, even past a gap after the colour table; an offset
// pointing into the headers or past the file falls back to right after the colour table.
TEST(DcDib, BmpFileRowsStartAtTheFileOffset) {
  std::vector<uint8_t> file =
      BuildBmpFile(Fixture(8, 2, 1, {0xFF0000, 0x00FF00}), [](int x, int) { return uint32_t(x); });
  std::vector<uint8_t> gap = file;
  gap.insert(gap.begin() + 62, {1, 1, 1, 1});  // four bytes between the table and the rows
  gap[10] = 66;
  for (const auto& [name, bytes, offset] :
       {std::tuple{"packed", file, 62}, std::tuple{"gap", gap, 66},
        std::tuple{"inside the header", file, 20}, std::tuple{"past the end", file, 5000}}) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> bmp = bytes;
    bmp[10] = static_cast<uint8_t>(offset);
    bmp[11] = static_cast<uint8_t>(offset >> 8);
    DeviceImage image = DeviceImage::FromBmpFile(bmp);
    ASSERT_FALSE(image.IsNull()) << image.Error();
    EXPECT_EQ(image.Image().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.Image().pixel(1, 0) & 0xFFFFFF, 0x00FF00u);
  }
}

// Label images come through the loaders, which keep a later header's picture with the 40-byte
// header; user patterns are drawn from the file's own bytes. Both give the same pixels, and a
// 32-bit picture's alpha is drawn as every 32-bit bitmap is: not at all, each pixel opaque in
// its stored colour (transparency is what the image's transparent colours are for).
TEST(DcDib, LaterHeadersDrawAlikeFromTheLoadersAndFromTheFile) {
  if (!vellumora::testing::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick is missing";
  vellumora::testing::TempDir dir;
  const struct {
    const char* name;
    std::vector<std::string> options;
  } cases[] = {
      {"24", {}},
      {"32 with alpha", {"-alpha", "on", "-channel", "A", "-fx", "(i%2)*0.5", "+channel"}},
      {"565", {"-define", "bmp:subtype=RGB565"}},
      {"8", {"-type", "Palette", "-colors", "50", "-compress", "None"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bmp = dir.File("made.bmp");
    std::vector<std::string> make = {"convert", "rose:", "-resize", "13x9!"};
    make.insert(make.end(), c.options.begin(), c.options.end());
    make.push_back(bmp);
    ASSERT_EQ(vellumora::testing::RunProcess(make).exit_code, 0);
    const std::string bytes = vellumora::testing::ReadFileBytes(bmp);
    ASSERT_GE(static_cast<uint8_t>(bytes[14]), 108);
    util::Dib dib;
    ASSERT_TRUE(dib.Load(bmp));
    const DeviceImage loaded = DeviceImage::FromDib(dib);
    const DeviceImage raw = DeviceImage::FromBmpFile(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_FALSE(loaded.IsNull()) << loaded.Error();
    ASSERT_FALSE(raw.IsNull()) << raw.Error();
    EXPECT_FALSE(loaded.HasTransparency());
    EXPECT_EQ(loaded.BottomUp(), raw.BottomUp());
    EXPECT_EQ(Pixels(loaded), Pixels(raw));
    for (int y = 0; y < loaded.Height(); ++y)
      for (int x = 0; x < loaded.Width(); ++x) ASSERT_EQ(qAlpha(loaded.Image().pixel(x, y)), 255);
  }
}

// A colour index past the colour table draws black, as the original device did.
TEST(DcDib, IndexBeyondTheColourTableIsBlack) {
  DibFixture fixture = Fixture(8, 3, 1, {0xFF0000, 0x00FF00});
  fixture.colors_used = 2;
  DeviceImage image = DeviceImage::FromPackedDib(
      BuildPackedDib(fixture, [](int x, int) { return static_cast<uint32_t>(x == 2 ? 200 : x); }));
  ASSERT_FALSE(image.IsNull()) << image.Error();
  EXPECT_EQ(image.Image().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.Image().pixel(1, 0) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(image.Image().pixel(2, 0) & 0xFFFFFF, 0x000000u);
}

// Transparent colours vanish; every other colour stays, however close it is.
TEST(DcDib, TransparentColours) {
  const uint32_t colours[] = {0xFF0000, 0x0000FF, 0xFE0000, 0x00FF00, 0xFFFFFF};
  DibFixture fixture = Fixture(24, 5, 1);
  std::vector<uint8_t> dib = BuildPackedDib(fixture, [&](int x, int) { return colours[x]; });
  const ColorRef red_key[] = {MakeColorRef(255, 0, 0)};
  DeviceImage keyed = DeviceImage::FromPackedDib(dib, red_key);
  ASSERT_TRUE(keyed.HasTransparency());
  QImage canvas = WhiteImage(5, 1);
  canvas.fill(QColor(255, 255, 0));
  {
    ImageDc dc(&canvas);
    DrawDibWhole(dc, keyed, 0, 0, 5, 1);
  }
  EXPECT_EQ(Rgb(canvas, 0, 0), 0xFFFF00u);  // red is gone: the background shows
  EXPECT_EQ(Rgb(canvas, 1, 0), 0x0000FFu);  // blue stays
  EXPECT_EQ(Rgb(canvas, 2, 0), 0xFE0000u);  // almost red stays
  EXPECT_EQ(Rgb(canvas, 3, 0), 0x00FF00u);
  EXPECT_EQ(Rgb(canvas, 4, 0), 0xFFFFFFu);

  const ColorRef several[] = {MakeColorRef(0, 255, 0), MakeColorRef(255, 255, 255)};
  DeviceImage two_keys = DeviceImage::FromPackedDib(dib, several);
  EXPECT_EQ(qAlpha(two_keys.Image().pixel(3, 0)), 0);
  EXPECT_EQ(qAlpha(two_keys.Image().pixel(4, 0)), 0);
  EXPECT_EQ(qAlpha(two_keys.Image().pixel(0, 0)), 255);
  // A key that does not occur leaves the image opaque (and cheaper to draw).
  const ColorRef absent[] = {MakeColorRef(1, 2, 3)};
  EXPECT_FALSE(DeviceImage::FromPackedDib(dib, absent).HasTransparency());
}

// A destination extent that runs against the device's direction mirrors the picture; a
// source rectangle reaching past the bitmap draws only the part inside, in its place.
TEST(DcDib, MirroringAndSourceOutsideTheBitmap) {
  DibFixture fixture = Fixture(24, 4, 2);
  const uint32_t colours[2][4] = {{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00},
                                  {0x00FFFF, 0xFF00FF, 0x808080, 0x000000}};
  DeviceImage image = DeviceImage::FromPackedDib(
      BuildPackedDib(fixture, [&](int x, int y) { return colours[y][x]; }));
  ASSERT_FALSE(image.IsNull());
  QImage canvas = WhiteImage(40, 40);
  {
    ImageDc dc(&canvas);
    dc.StretchDIBits(0, 2, 4, -2, 0, 0, 4, 2, image);   // rows swapped
    dc.StretchDIBits(14, 0, -4, 2, 0, 0, 4, 2, image);  // columns swapped
    dc.SetMapMode(kMmLoEnglish);
    dc.StretchDIBits(20, -10, 4, 2, 0, 0, 4, 2, image);  // y up, positive height: upside down
    dc.SetMapMode(kMmText);
    // Source x -2..6 of a 4-wide bitmap: only columns 0..3 land, at x 2..5 of the 8 asked for.
    DrawDib(dc, image, 0, 20, 8, 22, -2, 0, 6, 2);
  }
  EXPECT_EQ(Rgb(canvas, 0, 0), colours[1][0]);
  EXPECT_EQ(Rgb(canvas, 0, 1), colours[0][0]);
  EXPECT_EQ(Rgb(canvas, 10, 0), colours[0][3]);
  EXPECT_EQ(Rgb(canvas, 13, 0), colours[0][0]);
  EXPECT_EQ(Rgb(canvas, 20, 8), colours[1][0]);
  EXPECT_EQ(Rgb(canvas, 20, 9), colours[0][0]);
  EXPECT_EQ(Rgb(canvas, 1, 20), 0xFFFFFFu);
  EXPECT_EQ(Rgb(canvas, 2, 20), colours[0][0]);
  EXPECT_EQ(Rgb(canvas, 5, 21), colours[1][3]);
  EXPECT_EQ(Rgb(canvas, 6, 20), 0xFFFFFFu);
}

TEST(DcDib, DrawWholeStretchesIntoTheRectangle) {
  DibFixture fixture = Fixture(24, 2, 2);
  std::vector<uint8_t> file = BuildBmpFile(fixture, [](int x, int y) {
    return static_cast<uint32_t>(x == 0 ? (y == 0 ? 0xFF0000 : 0x00FF00) : 0x0000FF);
  });
  util::Dib dib;
  ASSERT_TRUE(dib.LoadBytes(file.data(), file.size()));
  QImage canvas = WhiteImage(30, 30);
  {
    ImageDc dc(&canvas);
    EXPECT_TRUE(DrawDibWhole(dc, dib, 10, 10, 30, 20));
    EXPECT_FALSE(DrawDibWhole(dc, util::Dib(), 0, 0, 5, 5));
  }
  EXPECT_EQ(Rgb(canvas, 10, 10), 0xFF0000u);
  EXPECT_EQ(Rgb(canvas, 19, 14), 0xFF0000u);
  EXPECT_EQ(Rgb(canvas, 10, 15), 0x00FF00u);
  EXPECT_EQ(Rgb(canvas, 20, 10), 0x0000FFu);
  EXPECT_EQ(Rgb(canvas, 29, 19), 0x0000FFu);
  EXPECT_EQ(Rgb(canvas, 5, 5), 0xFFFFFFu);
}

}  // namespace
}  // namespace vellumora::render
