/*
 * Tests the thumbnail helpers: loading the base bitmap from the library folder and counting its
 * 32-pixel tiles, naming thumbnail files, cutting one 32 x 32 tile into its own bitmap file, and
 * saving a thumbnail cut from the base bitmap. SetUp points the module directory at a fresh
 * temporary folder, so LibraryDirectory resolves inside it, and TearDown clears it again. Pictures
 * are built from PixelAt, so every expected tile byte can be computed from its coordinates.
 */
#include "util/Thumbnails.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ScriptedMessageBoxService.h"
#include "support/BmpFixture.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "util/LittleEndian.h"
#include "util/ProgramFolders.h"

namespace vellumora::util {
namespace {

using testing::BmpFields;
using testing::MakeBmp;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The pixel at (x, y from the top) of the test pictures: different in every tile and line.
uint8_t PixelAt(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 13) & 0xFF); }

// An 8-bit picture, stored bottom-up or top-down, with PixelAt as its pixels.
std::string Picture8(int width, int height, bool bottom_up) {
  BmpFields fields;
  fields.width = width;
  // A negative height is the BMP marker for a top-down file.
  fields.height = bottom_up ? height : -height;
  fields.bit_count = 8;
  return MakeBmp(fields, [&](int line, int byte) {
    int y = bottom_up ? height - 1 - line : line;
    return PixelAt(byte, y);
  });
}

class ThumbnailsTest : public ::testing::Test {
 protected:
  // The library folder must exist before the tests write base.bmp into it.
  void SetUp() override {
    SetModuleDirectoryForTesting(program_.path().string());
    std::filesystem::create_directories(LibraryDirectory());
  }
  // Clearing the override keeps later tests from resolving paths into this test's deleted folder.
  void TearDown() override { SetModuleDirectoryForTesting(""); }

  // EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function returning a
  // value; a failed load hands back the unloaded Dib.
  Dib LoadBytes(const std::string& bytes) {
    Dib dib;
    EXPECT_TRUE(dib.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return dib;
  }

  // Acts as the module directory and also holds the tile files the tests write.
  testing::TempDir program_;
};

TEST_F(ThumbnailsTest, BaseBitmapTileCounts) {
  struct Case {
    int width, height;
    bool ok;
    int rows, columns;
  };
  // Tiles are 32 pixels square: 320 x 96 gives 10 columns and 3 rows, sides that are not multiples
  // of 32 (330, 100) fail, a 16-wide picture holds no tile, and 32 x 32 is exactly one tile.
  const Case cases[] = {
      {320, 96, true, 3, 10}, {330, 96, false, 0, 0}, {320, 100, false, 0, 0},
      {16, 32, false, 0, 0},  {32, 32, true, 1, 1},
  };
  for (const Case& c : cases) {
    WriteFileBytes(LibraryDirectory() + "/base.bmp", Picture8(c.width, c.height, true));
    Dib dib;
    // Starting at -1 makes an untouched output visible.
    int32_t rows = -1, columns = -1;
    EXPECT_EQ(LoadBaseBitmap(dib, &rows, &columns), c.ok) << c.width << "x" << c.height;
    // A refused base bitmap leaves the Dib empty.
    EXPECT_EQ(dib.Empty(), !c.ok);
    if (c.ok) {
      EXPECT_EQ(rows, c.rows);
      EXPECT_EQ(columns, c.columns);
    }
  }
  // A top-down base bitmap counts its rows the same way.
  WriteFileBytes(LibraryDirectory() + "/base.bmp", Picture8(64, 96, false));
  Dib dib;
  int32_t rows = 0, columns = 0;
  ASSERT_TRUE(LoadBaseBitmap(dib, &rows, &columns));
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(columns, 2);
}

TEST_F(ThumbnailsTest, ThumbnailNames) {
  // The first argument picks the prefix: 2 gives format, 1 multiple, and both 0 and 7 give single;
  // the second argument is the number.
  EXPECT_EQ(ThumbnailFileName(2, 3), "format3.bmp");
  EXPECT_EQ(ThumbnailFileName(1, 0), "multiple0.bmp");
  EXPECT_EQ(ThumbnailFileName(0, 1), "single1.bmp");
  EXPECT_EQ(ThumbnailFileName(7, 2), "single2.bmp");
  EXPECT_EQ(ThumbnailPath(1, 2), LibraryDirectory() + "/multiple2.bmp");
}

// The cut tile is a 32 x 32 bottom-up file with the source's colour table, showing the same
// pixels whether the source was stored bottom-up or top-down.
TEST_F(ThumbnailsTest, CutTileCopiesTheRightPixels) {
  for (bool bottom_up : {true, false}) {
    Dib dib = LoadBytes(Picture8(64, 96, bottom_up));
    std::string path = program_.File("tile.bmp");
    // The third argument is the tile row and the fourth the column, as the pixel check below
    // shows: y starts at 2 * 32 and x at 32.
    ASSERT_TRUE(CutTileToFile(dib, path, 2, 1));
    std::string tile = ReadFileBytes(path);
    // 54 header bytes, then 256 palette entries of 4 bytes, then 32 lines of 32 one-byte pixels.
    ASSERT_EQ(tile.size(), 54u + 1024u + 1024u);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(tile.data());
    // Standard BMP header offsets: 2 is the file size, 10 the pixel-data offset, 18 and 22 width
    // and height (a positive height is bottom-up), and 34 the image size.
    EXPECT_EQ(LoadU32(bytes + 2), tile.size());
    EXPECT_EQ(LoadU32(bytes + 10), 54u + 1024u);
    EXPECT_EQ(LoadI32(bytes + 18), 32);
    EXPECT_EQ(LoadI32(bytes + 22), 32);
    EXPECT_EQ(LoadU32(bytes + 34), 1024u);
    EXPECT_EQ(tile.substr(54, 1024),
              std::string(reinterpret_cast<const char*>(dib.ColorTable()), 1024));
    for (int line = 0; line < 32; ++line) {  // line 0 is the bottom of the tile
      int y = 2 * 32 + 31 - line;
      for (int x = 0; x < 32; ++x) {
        // Pixels start at 1078 = 54 + 1024.
        ASSERT_EQ(bytes[1078 + line * 32 + x], PixelAt(32 + x, y))
            << (bottom_up ? "bottom-up" : "top-down") << " line " << line << " x " << x;
      }
    }
  }
}

TEST_F(ThumbnailsTest, CutTileOfAFourBitPicture) {
  BmpFields fields;
  fields.width = 96;
  fields.height = 32;
  fields.bit_count = 4;
  std::string picture =
      MakeBmp(fields, [](int line, int byte) { return static_cast<uint8_t>(line * 3 + byte); });
  Dib dib = LoadBytes(picture);
  std::string path = program_.File("tile4.bmp");
  // Column 2 starts at pixel 64, which is byte 32 of each stored line.
  ASSERT_TRUE(CutTileToFile(dib, path, 0, 2));
  std::string tile = ReadFileBytes(path);
  // A 16-entry palette is 64 bytes; 32 lines of 16 bytes (32 pixels at 4 bits) make 512.
  ASSERT_EQ(tile.size(), 54u + 64u + 512u);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(tile.data());
  EXPECT_EQ(LoadU32(bytes + 34), 512u);
  for (int line = 0; line < 32; ++line) {
    for (int b = 0; b < 16; ++b) {
      // With one tile row, tile line n is stored line n, shifted by the 32-byte column offset.
      ASSERT_EQ(bytes[118 + line * 16 + b], static_cast<uint8_t>(line * 3 + 32 + b));
    }
  }
}

// Tile rows and columns come from project files: anything outside the bitmap fails quietly,
// without a message and without a file.
TEST_F(ThumbnailsTest, TilesOutsideTheBitmapFailQuietly) {
  // A 64 x 96 picture has 3 tile rows and 2 columns.
  Dib dib = LoadBytes(Picture8(64, 96, true));
  platform::ScriptedMessageBoxService messages;
  std::string path = program_.File("outside.bmp");
  // One past the last row and column, negatives, and values whose product with 32 exceeds the
  // int32 range.
  const int32_t tiles[][2] = {{3, 0}, {0, 2}, {-1, 0}, {0, -1}, {0x7FFFFFFF, 0}, {0, 0x40000000}};
  for (const auto& tile : tiles) {
    EXPECT_FALSE(CutTileToFile(dib, path, tile[0], tile[1], &messages));
  }
  // A 24-bit picture is refused as well.
  Dib truecolor = LoadBytes(MakeBmp(BmpFields{.width = 64, .height = 64, .bit_count = 24}));
  EXPECT_FALSE(CutTileToFile(truecolor, path, 0, 0, &messages));
  EXPECT_FALSE(CutTileToFile(Dib(), path, 0, 0, &messages));
  EXPECT_FALSE(std::filesystem::exists(path));
  std::string why;
  // Nothing was scripted, and Done is required to succeed, matching the quiet failures above.
  EXPECT_TRUE(messages.Done(&why)) << why;
}

TEST_F(ThumbnailsTest, UnwritableFileSaysSoToAnOwner) {
  Dib dib = LoadBytes(Picture8(32, 32, true));
  // The folder does not exist, so the file cannot be created.
  std::string path = program_.File("no-such-folder/tile.bmp");
  EXPECT_FALSE(CutTileToFile(dib, path, 0, 0));  // no owner: no message
  platform::ScriptedMessageBoxService messages;
  messages.Expect("Can not cut the image");
  EXPECT_FALSE(CutTileToFile(dib, path, 0, 0, &messages));
  std::string why;
  EXPECT_TRUE(messages.Done(&why)) << why;
}

TEST_F(ThumbnailsTest, SaveThumbnailCutsFromTheBaseBitmap) {
  WriteFileBytes(LibraryDirectory() + "/base.bmp", Picture8(64, 96, true));
  ASSERT_TRUE(SaveThumbnail(2, 3, 1, 1));
  std::string thumbnail = ReadFileBytes(LibraryDirectory() + "/format3.bmp");
  // 2102 = 54 + 1024 + 1024, the same layout as a cut tile.
  ASSERT_EQ(thumbnail.size(), 2102u);
  // The first stored byte is the bottom line of tile row 1, column 1: x = 32, y = 32 + 31 = 63.
  EXPECT_EQ(static_cast<uint8_t>(thumbnail[1078]), PixelAt(32, 63));
  // Row 5, column 5 lies outside the 3 x 2 tiles.
  EXPECT_FALSE(SaveThumbnail(2, 3, 5, 5));
  std::filesystem::remove(LibraryDirectory() + "/base.bmp");
  // Without base.bmp there is nothing to cut from.
  EXPECT_FALSE(SaveThumbnail(0, 0, 0, 0));
}

// The tile file is an ordinary bitmap for other programs too.
TEST_F(ThumbnailsTest, ImageMagickReadsTheTile) {
  if (!testing::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick missing";
  Dib dib = LoadBytes(Picture8(64, 64, false));
  std::string path = program_.File("tile.bmp");
  ASSERT_TRUE(CutTileToFile(dib, path, 1, 0));
  // Top-left pixel of tile (1, 0) is PixelAt(0, 32); the fixture's palette is a grey ramp.
  auto result = testing::RunProcess(
      {"convert", path, "-format", "%w %h %[fx:int(255*p{0,0}.r+0.5)]", "info:"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "32 32 " + std::to_string(PixelAt(0, 32)));
}

}  // namespace
}  // namespace vellumora::util
