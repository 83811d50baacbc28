// The bitmaps the build ships below the program folder must pass the program's own bitmap
// checks, or patterns, library thumbnails and group images silently draw nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "util/Dib.h"
#include "util/ProgramFolders.h"
#include "util/Thumbnails.h"

namespace vellumora::util {
namespace {

namespace fs = std::filesystem;

class ShippedImagesTest : public ::testing::Test {
 protected:
  void SetUp() override { SetModuleDirectoryForTesting(testing::ProgramDir()); }
  void TearDown() override { SetModuleDirectoryForTesting(""); }
};

TEST_F(ShippedImagesTest, PatternsAreEightByEightBitmaps) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(PatternDirectory())) {
    Dib dib;
    ASSERT_TRUE(dib.Load(entry.path().string())) << entry.path();
    EXPECT_EQ(dib.Width(), 8) << entry.path();
    EXPECT_EQ(dib.AbsHeight(), 8) << entry.path();
    ++count;
  }
  EXPECT_GE(count, 1);
  EXPECT_TRUE(fs::exists(fs::path(PatternDirectory()) / "wave_1.bmp"))
      << "the default background pattern must ship";
}

TEST_F(ShippedImagesTest, LibraryBaseCutsIntoTiles) {
  Dib base;
  int32_t rows = 0, columns = 0;
  ASSERT_TRUE(LoadBaseBitmap(base, &rows, &columns));
  EXPECT_GE(rows, 1);
  EXPECT_GE(columns, 2);  // the new-project templates use tiles (0, 0) and (0, 1)
  std::vector<uint8_t> tile = TileFileBytes(base, rows - 1, columns - 1);
  Dib cut;
  ASSERT_TRUE(cut.LoadBytes(tile.data(), tile.size()));
  EXPECT_EQ(cut.Width(), kTilePixels);
  EXPECT_TRUE(TileFileBytes(base, rows, 0).empty());
}

TEST_F(ShippedImagesTest, GroupFoldersHoldLoadableBitmaps) {
  int groups = 0;
  for (const auto& group : fs::directory_iterator(GroupDirectory())) {
    ASSERT_TRUE(group.is_directory()) << group.path();
    for (const auto& file : fs::directory_iterator(group.path())) {
      Dib dib;
      EXPECT_TRUE(dib.Load(file.path().string())) << file.path();
    }
    ++groups;
  }
  EXPECT_GE(groups, 1);
}

// The pickers are worth opening: the library offers a good choice of tiles, and there are
// several groups of pictures.
TEST_F(ShippedImagesTest, TheLibraryAndTheGroupsOfferEnoughPictures) {
  Dib base;
  int32_t rows = 0, columns = 0;
  ASSERT_TRUE(LoadBaseBitmap(base, &rows, &columns));
  EXPECT_GE(rows * columns, 24);
  int full_groups = 0;
  for (const auto& group : fs::directory_iterator(GroupDirectory())) {
    int images = 0;
    for (const auto& file : fs::directory_iterator(group.path())) {
      Dib dib;
      images += dib.Load(file.path().string()) ? 1 : 0;
    }
    full_groups += images >= 4 ? 1 : 0;
  }
  EXPECT_GE(full_groups, 2);
}

}  // namespace
}  // namespace vellumora::util
