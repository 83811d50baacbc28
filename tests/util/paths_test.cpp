/*
 * Tests the path helpers that split folders off names, convert stored backslash names to native
 * slash paths and back, tell absolute names from relative ones and create nested folders, plus the
 * program folder layout derived from the module directory. ProgramFoldersTest clears the module
 * directory override after each test, so a folder set by one test does not leak into the next.
 */
#include "util/Paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"
#include "util/ProgramFolders.h"

namespace vellumora::util {
namespace {

TEST(Paths, FolderOfPath) {
  struct Case {
    const char* path;
    const char* folder;
  };
  // Both separators count, so "update\\group/x.bmp" is cut at the last one of either kind; a bare
  // name or a name whose only separator comes first gives an empty folder.
  const Case cases[] = {
      {"file.bmp", ""},
      {"first\\second\\file.bmp", "first\\second"},
      {"/home/user/labels/a.vqs", "/home/user/labels"},
      {"update\\group/x.bmp", "update\\group"},
      {"\\file", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
}

TEST(Paths, StoredNamesAndNativePaths) {
  EXPECT_EQ(NativePath("library\\single0.bmp"), "library/single0.bmp");
  EXPECT_EQ(StoredPath("update/group/a.bmp"), "update\\group\\a.bmp");
  struct Case {
    const char* name;
    bool absolute;
  };
  // A leading slash, or a drive letter followed by a backslash, makes a name absolute; "C:a.bmp"
  // has a drive but no separator after it, so it is expected to be relative.
  const Case cases[] = {{"/home/a.bmp", true},
                        {"C:\\images\\a.bmp", true},
                        {"library\\single0.bmp", false},
                        {"a.bmp", false},
                        {"", false},
                        {"C:a.bmp", false}};
  for (const Case& c : cases) EXPECT_EQ(IsAbsoluteStoredName(c.name), c.absolute) << c.name;
  EXPECT_TRUE(StartsWithNoCase("/Prog/BIN/x", "/prog/bin/"));
  // A prefix longer than the text never matches, even when the text is the prefix's own start.
  EXPECT_FALSE(StartsWithNoCase("/prog", "/prog/bin"));
}

TEST(Paths, CreateDirectoryPathMakesEachLevel) {
  testing::TempDir dir;
  std::string base = dir.path().string();
  CreateDirectoryPath(base, "one\\two/three");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "one" / "two" / "three"));
  CreateDirectoryPath(base, "one\\two");  // existing folders are no failure
  // The doubled backslash gives an empty part, so only "a" is made and "b" must exist at neither
  // level.
  CreateDirectoryPath(base, "a\\\\b");    // an empty part ends it
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "a"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "b"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "a" / "b"));
  // An empty relative path is expected to return quietly without making anything.
  CreateDirectoryPath(base, "");
}

class ProgramFoldersTest : public ::testing::Test {
 protected:
  void TearDown() override { SetModuleDirectoryForTesting(""); }
};

TEST_F(ProgramFoldersTest, DefaultIsTheExecutablesFolder) {
  SetModuleDirectoryForTesting("");
  char exe[4096];
  // readlink writes no NUL, so one byte is kept free for the terminator set below.
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(length, 0);
  exe[length] = '\0';
  EXPECT_EQ(ModuleDirectory(), std::filesystem::path(exe).parent_path().string());
}

TEST_F(ProgramFoldersTest, FoldersBelowTheProgramFolder) {
  // The trailing slash is dropped, as the expected ModuleDirectory value shows.
  SetModuleDirectoryForTesting("/opt/vellumora/");
  EXPECT_EQ(ModuleDirectory(), "/opt/vellumora");
  EXPECT_EQ(ImagesDirectory(), "/opt/vellumora/bin/images");
  EXPECT_EQ(LibraryDirectory(), "/opt/vellumora/bin/images/library");
  EXPECT_EQ(UpdateDirectory(), "/opt/vellumora/bin/images/update");
  EXPECT_EQ(PatternDirectory(), "/opt/vellumora/bin/images/update/pattern");
  EXPECT_EQ(GroupDirectory(), "/opt/vellumora/bin/images/update/group");
  EXPECT_EQ(FilesDirectory(), "/opt/vellumora/bin/files");
  EXPECT_EQ(SettingDirectory(), "/opt/vellumora/Setting");
  EXPECT_EQ(HelpTopicPath("property/basic/align.htm"),
            "/opt/vellumora/help/htm/property/basic/align.htm");
}

TEST_F(ProgramFoldersTest, LibraryMembership) {
  SetModuleDirectoryForTesting("/opt/Vellumora");
  struct Case {
    const char* path;
    bool inside;
  };
  // Membership is expected to match case exactly on Linux, and to need a name below the library
  // folder; the folder itself and a sibling such as library2 are outside.
  const Case cases[] = {
      {"/opt/Vellumora/bin/images/library/single0.bmp", true},
      {"/OPT/vellumora/BIN/images/Library/x.bmp", false},  // another folder on Linux
      {"/opt/Vellumora/bin/images/library", false},        // the folder itself
      {"/opt/Vellumora/bin/images/library2/x.bmp", false},
      {"/opt/Vellumora/bin/images/update/group/x.bmp", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsInLibraryDirectory(c.path), c.inside) << c.path;
}

}  // namespace
}  // namespace vellumora::util
