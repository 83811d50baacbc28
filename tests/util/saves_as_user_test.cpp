// Saves by a user who is not root, run as the user nobody (a program's save through the shared
// save helper, started with setpriv): the user's own private file stays private and is replaced;
// a file that another user owns and lets the user write is written in place, so it stays that
// user's; a link in a sticky folder open to all is followed only when it is the user's or the
// folder owner's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/BmpFixture.h"
#include "support/ChildProcess.h"
#include "support/SaveNames.h"
#include "support/TempDir.h"

namespace vellumora::util {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

constexpr uid_t kUser = 65534;      // the saving user, nobody
constexpr uid_t kStranger = 65533;  // another user, owning neither file nor folder

void Own(const std::string& path, uid_t owner, mode_t mode) {
  ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0) << path;
  if (mode != 0) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
  }
}

TEST(SavesAsAUser, KeepOwnersAndFollowOnlyTrustedLinks) {
  if (::geteuid() != 0) GTEST_SKIP() << "saving as another user is set up as root";
  if (!testing::HaveProgram("setpriv")) GTEST_SKIP() << "setpriv missing";
  if (std::getenv("VELLUMORA_TOOLS_DIR") == nullptr) GTEST_SKIP() << "run under CTest";
  const std::string tool = testing::ToolsDir() + "/pxconvert";
  ASSERT_TRUE(testing::HaveProgram(tool)) << tool << " was not built";
  testing::TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  testing::BmpFields fields;
  fields.bit_count = 24;
  const std::string input = dir.File("in.bmp");
  WriteFileBytes(input, testing::MakeBmp(fields));
  const fs::path shared = dir.path() / "shared";  // a folder the user may write, not sticky
  const fs::path pub = dir.path() / "pub";        // root's sticky folder open to all, like /tmp
  fs::create_directories(shared);
  fs::create_directories(pub);
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(pub.c_str(), 01777), 0);

  struct Case {
    const char* name;     // below the test's folder
    const char* written;  // the file a save through the name lands on
    uid_t file_owner;
    mode_t file_mode;
    uid_t link_owner;     // for a name in pub, a link to `written`
    const char* failure;  // what stderr holds when the save must fail; null when it must succeed
    bool in_place;        // the saved file is the old one (its inode), not a new one renamed
  };
  const Case cases[] = {
      {"shared/own.bmp", "shared/own.bmp", kUser, 0600, 0, nullptr, false},
      {"shared/roots.bmp", "shared/roots.bmp", 0, 0666, 0, nullptr, true},
      {"pub/users-link", "shared/for-users-link.bmp", kUser, 0644, kUser, nullptr, false},
      {"pub/owners-link", "shared/for-owners-link.bmp", kUser, 0644, 0, nullptr, false},
      {"pub/strangers-link", "shared/for-strangers-link.bmp", kUser, 0644, kStranger,
       "Permission denied", true},
  };
  for (const Case& c : cases) {
    const std::string written = dir.File(c.written);
    WriteFileBytes(written, "old bytes");
    Own(written, c.file_owner, c.file_mode);
    if (std::string(c.name) != c.written) {
      ASSERT_EQ(::symlink(written.c_str(), dir.File(c.name).c_str()), 0);
      Own(dir.File(c.name), c.link_owner, 0);
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string written = dir.File(c.written);
    struct stat before {};
    ASSERT_EQ(::stat(written.c_str(), &before), 0);
    const testing::ProcessResult result =
        testing::RunProcess({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", tool,
                             input, dir.File(c.name), "1"});
    struct stat after {};
    ASSERT_EQ(::stat(written.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_ino == before.st_ino, c.in_place);
    if (c.failure == nullptr) {
      EXPECT_EQ(result.exit_code, 0) << result.err;
      EXPECT_EQ(ReadFileBytes(written).substr(0, 2), "BM");
    } else {
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_NE(result.err.find(c.failure), std::string::npos) << result.err;
      EXPECT_EQ(ReadFileBytes(written), "old bytes");
    }
  }
  // Failed or not, no save left a temporary file.
  EXPECT_EQ(testing::FolderEntries(shared).size(), 5u);
  EXPECT_EQ(testing::FolderEntries(pub).size(), 3u);
}

}  // namespace
}  // namespace vellumora::util
