// The image library picker and the group images picker apart from their windows, over real
// folders: a base bitmap cut into tiles, and group folders with good and broken bitmaps.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/ProjectQuestions.h"
#include "controls/ScriptedFileDialogService.h"
#include "editors/image/GroupPicker.h"
#include "editors/image/LibraryPicker.h"
#include "platform/ScriptedMessageBoxService.h"
#include "settings/SettingsFile.h"
#include "support/BmpFixture.h"
#include "support/SaveNames.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "util/DibPixels.h"
#include "util/ProgramFolders.h"
#include "util/Thumbnails.h"

namespace vellumora::editors {
namespace {

namespace fs = std::filesystem;
using controls::FileDialogKind;

// The base bitmap's size in tiles; the library picker's Rows() and Columns() are checked against
// these.
constexpr int kColumns = 3;
constexpr int kRows = 10;

// A bottom-up 8-bit base of 3 x 10 tiles; every pixel of tile (row, column) holds the index
// row * 3 + column (a grey of the fixture's ramp).
void WriteBase() {
  testing::BmpFields fields;
  fields.width = kColumns * util::kTilePixels;
  fields.height = kRows * util::kTilePixels;
  fields.bit_count = 8;
  const std::string bytes = testing::MakeBmp(fields, [](int line, int byte) {
    const int row_from_top = kRows - 1 - line / util::kTilePixels;
    return static_cast<uint8_t>(row_from_top * kColumns + byte / util::kTilePixels);
  });
  // The library folder is created first, since the temporary program folder may not hold it yet.
  fs::create_directories(util::LibraryDirectory());
  testing::WriteFileBytes(util::LibraryDirectory() + "/base.bmp", bytes);
}

// A side x side 24-bit bitmap with every byte 0x40, with its folders created. The default of 10 is
// what the info line check expects: 10 x 10 pixels at 24 bits.
std::string WriteSmallBitmap(const std::string& path, int side = 10) {
  testing::BmpFields fields;
  fields.width = fields.height = side;
  fields.bit_count = 24;
  fs::create_directories(fs::path(path).parent_path());
  testing::WriteFileBytes(path, testing::MakeBmp(fields, [](int, int) { return uint8_t{0x40}; }));
  return path;
}

class PickersTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the settings file is created inside the temporary
  // program folder. Later OpenExisting calls then find it there.
  PickersTest() {
    settings::SettingsFile settings;
    EXPECT_TRUE(settings.CreateOrOpen());
  }
  // Each scripted message and file dialog queued by a test must have been used up. The why string
  // carries the reason for any failure.
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
  }

  testing::TempProgramFolder program_{false};
  testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedFileDialogService files_;
};

TEST_F(PickersTest, LibraryHoldsTheTileAndScrollInsideTheBase) {
  WriteBase();
  // The tile and scroll given here lie beyond the 10 x 3 base. The checks below expect them to
  // come back as row 9, column 2 and scroll 9.
  LibraryPicker picker(0, 0, 50, 9, 99, &messages_, &files_);
  ASSERT_TRUE(picker.Loaded());
  EXPECT_EQ(picker.Rows(), kRows);
  EXPECT_EQ(picker.Columns(), kColumns);
  // An older record's tile beyond the bitmap comes back to the last row and column.
  EXPECT_EQ(picker.TileRow(), kRows - 1);
  EXPECT_EQ(picker.TileColumn(), kColumns - 1);
  EXPECT_EQ(picker.Scroll(), kRows - 1);

  // With 4 visible rows, ten rows need a bar. From scroll 9 only row 9 is left to draw.
  picker.SetVisibleRows(4);
  EXPECT_TRUE(picker.ScrollBarNeeded());
  EXPECT_EQ(picker.DrawnRows(), 1);
  EXPECT_TRUE(picker.SelectedRowVisible());
  // Below the last row nothing is selected.
  EXPECT_FALSE(picker.SelectAt(5, util::kTilePixels + 5));
  // -3 is clamped to 0 and reported as a change. Asking for 0 again is no change, so it returns
  // false. Rows 0 to 3 no longer show the selected row 9.
  EXPECT_TRUE(picker.ScrollTo(-3));
  EXPECT_EQ(picker.Scroll(), 0);
  EXPECT_FALSE(picker.ScrollTo(0));
  EXPECT_FALSE(picker.SelectedRowVisible());
  // Scroll 4 shows rows 4 to 7. The point two tiles down and one tile plus 31 pixels across is
  // drawn row 2, so it selects row 6, column 1.
  EXPECT_TRUE(picker.ScrollBy(4));
  ASSERT_TRUE(picker.SelectAt(util::kTilePixels + 31, 2 * util::kTilePixels));
  EXPECT_EQ(picker.TileRow(), 6);
  EXPECT_EQ(picker.TileColumn(), 1);
  // An x of three whole tiles is already past the last column.
  EXPECT_FALSE(picker.SelectAt(kColumns * util::kTilePixels, 0));

  // With room for every row there is no scroll bar.
  picker.ScrollTo(0);
  // Twelve visible rows hold all ten, so there is no bar and every row is drawn.
  picker.SetVisibleRows(12);
  EXPECT_FALSE(picker.ScrollBarNeeded());
  EXPECT_EQ(picker.DrawnRows(), kRows);
}

TEST_F(PickersTest, LibraryOkCutsTheSelectedTileIntoTheThumbnail) {
  WriteBase();
  // The checks below expect the selected tile to be row 4, column 2 of the base. Every pixel of
  // that tile holds index 14.
  LibraryPicker picker(1, 2, 4, 2, 0, &messages_, &files_);
  ASSERT_TRUE(picker.Ok());
  EXPECT_EQ(picker.ResultPath(), util::LibraryDirectory() + "/multiple2.bmp");
  util::Dib tile;
  ASSERT_TRUE(tile.Load(picker.ResultPath()));
  EXPECT_EQ(tile.Width(), util::kTilePixels);
  const int index = 4 * kColumns + 2;  // the fixture's grey ramp of 256 entries
  for (auto [x, y] : {std::pair{0, 0}, {31, 31}, {0, 31}, {31, 0}})
    EXPECT_EQ(PixelColorAt(tile, x, y), util::MakeColorRef(index, index, index));

  // A thumbnail that cannot be written keeps the dialog open after saying so.
  fs::remove(picker.ResultPath());
  // A folder under the thumbnail's name makes the write fail. Ok then reports it and returns
  // false.
  fs::create_directory(picker.ResultPath());
  messages_.Expect("Can not cut the image");
  EXPECT_FALSE(picker.Ok());
}

TEST_F(PickersTest, LibraryWithoutABaseOffersNothing) {
  // No base.bmp was written here, so nothing loads and every action refuses.
  LibraryPicker picker(0, 0, 0, 0, 0, &messages_, &files_);
  EXPECT_FALSE(picker.Loaded());
  EXPECT_FALSE(picker.ScrollBarNeeded());
  EXPECT_FALSE(picker.SelectAt(1, 1));
  EXPECT_FALSE(picker.Ok());
}

TEST_F(PickersTest, LibrarySaveAsWritesTheTileOutsideTheProgramFolder) {
  WriteBase();
  LibraryPicker picker(0, 0, 1, 1, 0, &messages_, &files_);
  // The first name lies inside the library folder and is refused with nothing written. The second
  // lies in the work folder and is written, and that folder becomes the remembered library
  // directory.
  files_.ExpectChoose(FileDialogKind::kSave, util::LibraryDirectory() + "/copy.bmp");
  messages_.Expect(controls::kAppDirectoryRefused);
  EXPECT_FALSE(picker.SaveAs());
  EXPECT_FALSE(fs::exists(util::LibraryDirectory() + "/copy.bmp"));
  files_.ExpectChoose(FileDialogKind::kSave, work_.File("tile.bmp"));
  EXPECT_TRUE(picker.SaveAs());
  util::Dib tile;
  EXPECT_TRUE(tile.Load(work_.File("tile.bmp")));
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_EQ(settings.LoadImageLibraryDirectory(), work_.path().string());
}

class GroupPickerTest : public PickersTest {
 protected:
  // Three groups are built: animals, Birds and zoo. animals also holds a file that starts with
  // "BM" but is no bitmap, and a .txt that must not be listed. loose.bmp sits directly in the
  // group folder and so is not a group.
  GroupPickerTest() {
    const std::string groups = util::GroupDirectory();
    for (const char* name :
         {"zoo/cat.bmp", "animals/cat.bmp", "animals/Dog.BMP", "animals/ant.bmp", "Birds/owl.bmp"})
      WriteSmallBitmap(groups + "/" + name);
    testing::WriteFileBytes(groups + "/animals/broken.bmp", "BM not a bitmap at all, not at all.");
    testing::WriteFileBytes(groups + "/animals/notes.txt", "not listed");
    testing::WriteFileBytes(groups + "/loose.bmp", "a file beside the groups is no group");
  }
};

// Groups sort ignoring case ("animals", "Birds", "zoo"). Per the cases, the editor's path leads to
// its group and file even with a "GROUP" prefix, but "Zoo" does not match "zoo", and a path not
// relative to the program folder falls back to the first group and file.
TEST_F(GroupPickerTest, ListsSortedAndSelectsTheEditorsGroupImage) {
  struct Case {
    const char* initial;
    const char* group;
    const char* file;
  } cases[] = {
      {"update\\group\\animals\\cat.bmp", "animals", "cat.bmp"},
      {"GROUP\\animals\\Dog.BMP", "animals", "Dog.BMP"},
      // A group that is there but a file that is not: its first file.
      {"update\\group\\zoo\\gone.bmp", "zoo", "cat.bmp"},
      // Anything else starts at the first group and file.
      {"library\\single0.bmp", "animals", "ant.bmp"},
      {"/home/user/update/group/zoo/cat.bmp", "animals", "ant.bmp"},
      {"update\\group\\Zoo\\cat.bmp", "animals", "ant.bmp"},
  };
  for (const Case& c : cases) {
    GroupPicker picker(c.initial, &messages_, &files_);
    picker.Start();
    ASSERT_EQ(picker.Groups(), (std::vector<std::string>{"animals", "Birds", "zoo"})) << c.initial;
    EXPECT_EQ(picker.Groups()[picker.SelectedGroup()], c.group) << c.initial;
    EXPECT_EQ(picker.Files()[picker.SelectedFile()], c.file) << c.initial;
    EXPECT_EQ(picker.ChosenPath(), util::GroupDirectory() + "/" + c.group + "/" + c.file)
        << c.initial;
  }
  // An empty path starts at animals. Only .bmp files are listed, in any case, and the broken one
  // is included. The 10-pixel bitmap is shown as 2.54 mm, that is 0.254 mm a pixel.
  GroupPicker picker("", &messages_, &files_);
  picker.Start();
  EXPECT_EQ(picker.Files(),
            (std::vector<std::string>{"ant.bmp", "broken.bmp", "cat.bmp", "Dog.BMP"}));
  EXPECT_EQ(picker.FilesLabel(), "Files (count=4");
  EXPECT_EQ(picker.InfoLine(1.0),
            "Size : (10 x 10) pixels or (2.54 mm x 2.54 mm),  color=24 bits, display : 100.00%");
  EXPECT_TRUE(picker.Ok());
}

TEST_F(GroupPickerTest, ABrokenFileOrAnEmptyFolderLeavesNothingChosen) {
  // The broken file can be selected but not loaded, so no path is chosen. Ok and SaveAs each say
  // why they refuse.
  GroupPicker picker("update\\group\\animals\\broken.bmp", &messages_, &files_);
  picker.Start();
  EXPECT_EQ(picker.Files()[picker.SelectedFile()], "broken.bmp");
  EXPECT_TRUE(picker.ChosenPath().empty());
  EXPECT_TRUE(picker.InfoLine(1.0).empty());
  messages_.Expect(GroupPicker::kSelectImage);
  EXPECT_FALSE(picker.Ok());
  messages_.Expect(GroupPicker::kOpenBitmap);
  EXPECT_FALSE(picker.SaveAs());

  fs::remove_all(util::GroupDirectory());
  fs::create_directories(util::GroupDirectory());
  // The editor's own path is never handed back when nothing could be loaded.
  GroupPicker empty("update\\group\\animals\\cat.bmp", &messages_, &files_);
  empty.Start();
  EXPECT_TRUE(empty.Groups().empty());
  EXPECT_TRUE(empty.ChosenPath().empty());
  messages_.Expect(GroupPicker::kSelectImage);
  EXPECT_FALSE(empty.Ok());
}

TEST_F(GroupPickerTest, SaveAsCopiesTheBitmapOutsideTheProgramFolder) {
  GroupPicker picker("update\\group\\Birds\\owl.bmp", &messages_, &files_);
  picker.Start();
  // A name in the images folder is refused. A copy in the work folder must match the group bitmap
  // byte for byte, and that folder is remembered as the group's last directory.
  files_.ExpectChoose(FileDialogKind::kSave, util::ImagesDirectory() + "/owl.bmp");
  messages_.Expect(controls::kAppDirectoryRefused);
  EXPECT_FALSE(picker.SaveAs());
  EXPECT_FALSE(fs::exists(util::ImagesDirectory() + "/owl.bmp"));
  files_.ExpectChoose(FileDialogKind::kSave, work_.File("owl.bmp"));
  EXPECT_TRUE(picker.SaveAs());
  EXPECT_EQ(testing::ReadFileBytes(work_.File("owl.bmp")),
            testing::ReadFileBytes(picker.ChosenPath()));
  EXPECT_EQ(files_.Requests().back().default_extension, "bmp");
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_EQ(settings.LoadGroupLastDirectory(), work_.path().string());
}

// The copy is saved where the chosen name leads: through a link into the linked file, never
// over a FIFO, a device, a folder or a read-only file; long names are saved over.
TEST_F(GroupPickerTest, SaveAsWritesWhereTheNameLeads) {
  GroupPicker picker("update\\group\\Birds\\owl.bmp", &messages_, &files_);
  picker.Start();
  const std::string bitmap = testing::ReadFileBytes(picker.ChosenPath());
  // For each name the helper offers, the lambda returns whether SaveAs wrote. Names the fixture
  // marks as refused must bring kCannotSave. A saved copy is read through Real(), the file the
  // name leads to.
  testing::SaveOverEveryName(work_, ".bmp", "old bytes", [&](const testing::SaveNameFixture& name) {
    files_.ExpectChoose(FileDialogKind::kSave, name.Name());
    if (name.Refused()) messages_.Expect(GroupPicker::kCannotSave);
    const bool saved = picker.SaveAs();
    if (saved) {
      EXPECT_TRUE(testing::ReadFileBytes(name.Real()) == bitmap);
    }
    return saved;
  });
}

TEST(GroupImageNameTest, SplitsOnlyNamesBelowTheGroupFolder) {
  EXPECT_EQ(ParseGroupImageName("update\\group\\a\\b.bmp")->group, "a");
  EXPECT_EQ(ParseGroupImageName("update\\group\\a\\sub\\b.bmp")->file, "sub\\b.bmp");
  for (const char* other : {"update\\group\\a", "update\\group\\\\b.bmp", "group\\a\\",
                            "pattern\\a\\b.bmp", "", "update\\group\\"})
    EXPECT_FALSE(ParseGroupImageName(other)) << other;
}

}  // namespace
}  // namespace vellumora::editors
