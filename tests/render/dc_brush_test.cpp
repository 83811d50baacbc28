#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <functional>

#include "render/DcTestSupport.h"
#include "render/dc/DeviceImage.h"
#include "render/dc/DrawingHelpers.h"
#include "render/dc/ImageDc.h"
#include "render/dc/Region.h"
#include "support/TempDir.h"

namespace vellumora::render {
namespace {

using testing::Rgb;
using testing::WhiteImage;

using Mask = std::array<std::array<bool, 8>, 8>;  // [y][x]

// Fills a 64 x 64 square with a hatch and folds what was drawn into one 8 x 8 tile, after
// checking that the picture repeats every 8 pixels both ways.
Mask HatchMask(int style) {
  QImage image = WhiteImage(64, 64);
  {
    ImageDc dc(&image);
    dc.SetBkMode(kTransparent);
    dc.FillRect(util::Rect{0, 0, 64, 64}, Brush::Hatch(style, 0x000000));
  }
  Mask mask{};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      bool drawn = Rgb(image, x, y) == 0;
      if (y < 8 && x < 8) mask[y][x] = drawn;
      EXPECT_EQ(drawn, mask[y % 8][x % 8]) << "not periodic at " << x << "," << y;
      if (drawn != mask[y % 8][x % 8]) return mask;
    }
  }
  return mask;
}

int Count(const Mask& m) {
  int n = 0;
  for (const auto& row : m)
    for (bool b : row) n += b;
  return n;
}
bool FullRow(const Mask& m) {
  for (const auto& row : m)
    if (std::all_of(row.begin(), row.end(), [](bool b) { return b; })) return true;
  return false;
}
bool FullColumn(const Mask& m) {
  for (int x = 0; x < 8; ++x) {
    bool full = true;
    for (int y = 0; y < 8; ++y) full = full && m[y][x];
    if (full) return true;
  }
  return false;
}
// Every set pixel continues down-right (dx = 1) or down-left (dx = -1).
bool Diagonal(const Mask& m, int dx) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (m[y][x] && !m[(y + 1) % 8][(x + dx + 8) % 8]) return false;
  return true;
}

// Each hatch style draws its own direction: in device space, with y down, a forward diagonal
// runs down to the right (\) and a backward one up to the right (/).
TEST(DcBrush, HatchDirections) {
  struct Case {
    int style;
    const char* name;
    std::function<bool(const Mask&)> shape;
  };
  const Case cases[] = {
      {kHsHorizontal, "horizontal", [](const Mask& m) { return Count(m) == 8 && FullRow(m); }},
      {kHsVertical, "vertical", [](const Mask& m) { return Count(m) == 8 && FullColumn(m); }},
      {kHsFDiagonal, "forward diagonal",
       [](const Mask& m) { return Count(m) == 8 && Diagonal(m, 1) && !Diagonal(m, -1); }},
      {kHsBDiagonal, "backward diagonal",
       [](const Mask& m) { return Count(m) == 8 && Diagonal(m, -1) && !Diagonal(m, 1); }},
      {kHsCross, "cross",
       [](const Mask& m) { return Count(m) == 15 && FullRow(m) && FullColumn(m); }},
      {kHsDiagCross, "diagonal cross",
       [](const Mask& m) {
         if (Count(m) != 16 || FullRow(m) || FullColumn(m)) return false;
         for (const auto& row : m)
           if (std::count(row.begin(), row.end(), true) != 2) return false;
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.shape(HatchMask(c.style)));
  }
  EXPECT_TRUE(Brush::Hatch(6, 0).IsNull());
  EXPECT_TRUE(Brush::Hatch(-1, 0).IsNull());
}

// The gaps between hatch lines take the background colour only in opaque mode.
TEST(DcBrush, HatchGapsFollowTheBackgroundMode) {
  for (int mode : {kOpaque, kTransparent}) {
    QImage image = WhiteImage(32, 32);
    image.fill(QColor(0, 255, 0));
    {
      ImageDc dc(&image);
      dc.SetBkMode(mode);
      dc.SetBkColor(0x00FFFF);  // yellow
      dc.FillRect(util::Rect{0, 0, 32, 32}, Brush::Hatch(kHsHorizontal, 0xFF0000));
    }
    int blue = 0, gap = 0;
    for (int y = 0; y < 32; ++y) {
      uint32_t c = Rgb(image, 5, y);
      if (c == 0x0000FF)
        ++blue;
      else if (c == (mode == kOpaque ? 0xFFFF00u : 0x00FF00u))
        ++gap;
    }
    EXPECT_EQ(blue, 4) << mode;
    EXPECT_EQ(gap, 28) << mode;
  }
}

// An 8 x 8 tile whose every pixel has its own colour, stored bottom-up as pattern files are.
std::vector<uint8_t> TileBmp() {
  testing::DibFixture fixture;
  fixture.bits = 24;
  fixture.width = 8;
  fixture.height = 8;
  return testing::BuildBmpFile(fixture, [](int x, int y) {
    return static_cast<uint32_t>((x * 30) << 16 | (y * 30) << 8 | 100);
  });
}
uint32_t TilePixel(int x, int y) {
  return static_cast<uint32_t>((x * 30) << 16 | (y * 30) << 8 | 100);
}

// Pattern tiles are aligned to the device origin, not to the shape: pixel (x, y) of any fill
// shows tile pixel (x mod 8, y mod 8), whatever the shape, its position or the window origin.
TEST(DcBrush, PatternTilesAlignToTheDeviceOrigin) {
  std::vector<uint8_t> file = TileBmp();
  DeviceImage tile = DeviceImage::FromBmpFile(file);
  ASSERT_FALSE(tile.IsNull()) << tile.Error();
  Brush pattern = Brush::Pattern(tile);
  ASSERT_EQ(pattern.style(), Brush::Style::kPattern);

  QImage image = WhiteImage(120, 120);
  {
    ImageDc dc(&image);
    dc.FillRect(util::Rect{3, 5, 40, 30}, pattern);
    dc.SetMapMode(kMmLoEnglish);
    dc.SetWindowOrg(-7, 3);
    Region ellipse = CreateEllipticRgn(40, -40, 100, -100);
    dc.FillRgn(ellipse, pattern);
  }
  int checked = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 120; ++x) {
      uint32_t c = Rgb(image, x, y);
      if (c == 0xFFFFFF) continue;
      ASSERT_EQ(c, TilePixel(x % 8, y % 8)) << x << "," << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 37 * 25);
  EXPECT_EQ(Rgb(image, 3, 5), TilePixel(3, 5));
}

// A printer draws tiles larger (device pixels per tile pixel), still from the device origin.
TEST(DcBrush, PatternScaleEnlargesTheTile) {
  std::vector<uint8_t> file = TileBmp();
  Brush pattern = Brush::Pattern(DeviceImage::FromBmpFile(file));
  QImage image = WhiteImage(60, 60);
  {
    ImageDc dc(&image);
    dc.SetPatternScale(3);
    dc.FillRect(util::Rect{5, 5, 55, 55}, pattern);
  }
  for (int y = 5; y < 55; ++y)
    for (int x = 5; x < 55; ++x)
      ASSERT_EQ(Rgb(image, x, y), TilePixel((x / 3) % 8, (y / 3) % 8)) << x << "," << y;
}

TEST(DcBrush, PatternBrushFromFile) {
  vellumora::testing::TempDir dir;
  std::vector<uint8_t> bytes = TileBmp();
  vellumora::testing::WriteFileBytes(dir.File("tile.bmp"), std::string(bytes.begin(), bytes.end()));
  vellumora::testing::WriteFileBytes(dir.File("text.bmp"), "not a bitmap at all");

  Brush brush = Brush::Solid(0x123456);
  EXPECT_FALSE(CreatePatternBrushFromFile(dir.File("missing.bmp"), &brush));
  EXPECT_FALSE(CreatePatternBrushFromFile(dir.File("text.bmp"), &brush));
  // A pipe named as a pattern is refused at once, not waited on.
  ASSERT_EQ(::mkfifo(dir.File("pipe.bmp").c_str(), 0600), 0);
  EXPECT_FALSE(CreatePatternBrushFromFile(dir.File("pipe.bmp"), &brush));
  EXPECT_EQ(brush, Brush::Solid(0x123456));  // untouched on failure
  ASSERT_TRUE(CreatePatternBrushFromFile(dir.File("tile.bmp"), &brush));
  EXPECT_EQ(brush.style(), Brush::Style::kPattern);
  QImage image = WhiteImage(16, 16);
  {
    ImageDc dc(&image);
    dc.FillRect(util::Rect{0, 0, 16, 16}, brush);
  }
  EXPECT_EQ(Rgb(image, 9, 2), TilePixel(1, 2));
}

}  // namespace
}  // namespace vellumora::render
