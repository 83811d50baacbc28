// The settings file is saved where its name leads: through a link into the linked file (made
// there when it is missing), never over a FIFO, a device, a folder or a read-only file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "SettingsFixture.h"
#include "settings/SectionFile.h"
#include "settings/SettingsFile.h"
#include "support/SaveNames.h"

namespace vellumora::settings {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::SaveNameFixture;

TEST(SectionFileSaves, KeysAreWrittenThroughLinksAndRefusedElsewhere) {
  testing::TempDir dir;
  const std::string old_bytes = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";
  testing::SaveOverEveryName(dir, ".set", old_bytes, [](const SaveNameFixture& name) {
    // As the program opens its file: made only when missing.
    SectionFile file;
    if (!file.Open(name.Name()) && !file.CreateNew(name.Name())) return false;
    const bool written = file.EnsureSection("SECT_MAIN") != SectionFile::EnsureResult::kFailed &&
                         file.WriteKey("SECT_MAIN", "KEY_SAVED", "1", true);
    if (written) {
      EXPECT_NE(ReadFileBytes(name.Real()).find("[KEY_SAVED]1\r\n"), std::string::npos);
    }
    return written;
  });
}

using SettingsSaves = SettingsFixture;

// The program's own file kept in another folder through a link: started with the file there or
// not yet there, the program fills the file there, and a later run reads it back.
TEST_F(SettingsSaves, TheFileKeptElsewhereThroughALinkIsFilledThere) {
  fs::create_directories(dir_.path() / "Setting");
  fs::create_directories(dir_.path() / "synced");
  for (bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "the linked file exists" : "the linked file is missing");
    const std::string real = dir_.File(exists ? "synced/old.set" : "synced/new.set");
    if (exists) testing::WriteFileBytes(real, EmptySection("SECT_MAIN"));
    fs::remove(SettingsPath());
    fs::create_symlink(real, SettingsPath());
    {
      SettingsFile file;
      ASSERT_TRUE(file.CreateOrOpen());
      EXPECT_EQ(file.LastError(), "");
      EXPECT_TRUE(file.SaveMainLastPage(2));
    }
    EXPECT_TRUE(fs::is_symlink(SettingsPath()));
    EXPECT_EQ(fs::read_symlink(SettingsPath()), real);
    EXPECT_NE(ReadFileBytes(real).find("{SECT_DLGRESAVEIMAGE}"), std::string::npos);
    SettingsFile again;
    ASSERT_TRUE(again.OpenExisting());
    EXPECT_EQ(again.LoadMainLastPage(4), 2);
  }
}

// A settings file the user made read-only is read but never written; opening it tells why its
// missing sections could not be added.
TEST_F(SettingsSaves, AReadOnlyFileIsReadButNotWritten) {
  Put("\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_SAVED]1\r\n<LIST>\r\n");
  ASSERT_EQ(::chmod(SettingsPath().c_str(), 0444), 0);
  const std::string before = Contents();
  SettingsFile file;
  ASSERT_TRUE(file.CreateOrOpen());
  EXPECT_EQ(file.LastError(), SettingsPath() + ": " + SettingsFile::kCannotWrite);
  std::string value;
  EXPECT_TRUE(file.ReadString("SECT_MAIN", "KEY_SAVED", value));
  EXPECT_EQ(value, "1");
  EXPECT_FALSE(file.SaveMainLastPage(2));
  EXPECT_EQ(Contents(), before);
  struct stat info {};
  ASSERT_EQ(::stat(SettingsPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
}

}  // namespace
}  // namespace vellumora::settings
