// Where saves write: links are saved through, what is not a regular file and read-only files are
// refused, and the temporary file of a long name still fits its folder.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/ScriptedMessageBoxService.h"
#include "support/BmpFixture.h"
#include "support/SaveNames.h"
#include "support/TempDir.h"
#include "util/Dib.h"
#include "util/ReplacingFile.h"
#include "util/SaveTarget.h"
#include "util/Thumbnails.h"

namespace vellumora::util {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::SaveNameFixture;
using testing::SaveOverEveryName;
using testing::TempDir;
using testing::WriteFileBytes;

bool SameFile(const std::string& a, const std::string& b) {
  return fs::weakly_canonical(a) == fs::weakly_canonical(b);
}

TEST(DecideSaveTarget, FollowsLinksToTheFileTheyEndAt) {
  TempDir dir;
  fs::create_directories(dir.path() / "a" / "b");
  fs::create_directories(dir.path() / "c");
  const std::string file = dir.File("c/file.vqs");
  WriteFileBytes(file, "x");
  struct Case {
    const char* why;
    std::string link;  // made as a link to `text`
    std::string text;
    std::string expected;  // the decided target
  };
  const Case cases[] = {
      {"absolute", dir.File("abs"), file, file},
      {"relative to the link's folder", dir.File("a/b/rel"), "../../c/file.vqs", file},
      {"a chain", dir.File("a/chain"), "b/rel", file},
      {"dangling", dir.File("a/dangling"), "../c/missing.vqs", dir.File("c/missing.vqs")},
      {"a chain that dangles", dir.File("a/b/far"), "../dangling", dir.File("c/missing.vqs")},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(::symlink(c.text.c_str(), c.link.c_str()), 0) << c.why;
  }
  for (const Case& c : cases) {
    const SaveTarget target = DecideSaveTarget(c.link);
    EXPECT_TRUE(target.Allowed()) << c.why << ": " << target.refusal;
    EXPECT_TRUE(SameFile(target.path, c.expected)) << c.why << ": " << target.path;
    EXPECT_EQ(fs::symlink_status(target.path).type() == fs::file_type::symlink, false) << c.why;
  }
  // A name with no link is its own target, whether it exists or not.
  EXPECT_EQ(DecideSaveTarget(file).path, file);
  EXPECT_TRUE(DecideSaveTarget(dir.File("new.vqs")).Allowed());
}

TEST(DecideSaveTarget, RefusesWhatIsNotAWritableRegularFile) {
  TempDir dir;
  const std::string loop_a = dir.File("loop-a");
  ASSERT_EQ(::symlink("loop-b", loop_a.c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", dir.File("loop-b").c_str()), 0);
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const std::string socket_path = dir.File("socket");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socket_path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string link_to_folder = dir.File("folder-link");
  ASSERT_EQ(::symlink(dir.path().c_str(), link_to_folder.c_str()), 0);

  struct Case {
    const char* why;
    std::string name;
    mode_t mode;  // for a file made here; 0 for the names above
    bool allowed;
  };
  const Case cases[] = {
      {"a link loop", loop_a, 0, false},
      {"a FIFO", fifo, 0, false},
      {"a socket", socket_path, 0, false},
      {"a folder", dir.path().string(), 0, false},
      {"a link to a folder", link_to_folder, 0, false},
      {"a device", "/dev/null", 0, false},
      {"mode 0444", dir.File("r444"), 0444, false},
      {"mode 0400", dir.File("r400"), 0400, false},
      {"mode 0644", dir.File("w644"), 0644, true},
      {"mode 0200", dir.File("w200"), 0200, true},
  };
  for (const Case& c : cases) {
    if (c.mode != 0) {
      WriteFileBytes(c.name, "x");
      ASSERT_EQ(::chmod(c.name.c_str(), c.mode), 0);
    }
    const SaveTarget target = DecideSaveTarget(c.name);
    EXPECT_EQ(target.Allowed(), c.allowed) << c.why << ": " << target.refusal;
  }
  // Root may write a file another user owns when its owner may; only a file nobody may write
  // counts as read-only.
  if (::geteuid() == 0) {
    const std::string others = dir.File("others");
    WriteFileBytes(others, "x");
    ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(others.c_str(), 0644), 0);
    EXPECT_TRUE(DecideSaveTarget(others).Allowed());
  }
  ::close(fd);
}

// The kernel's rule for links, applied whatever the system's setting, at every link of a chain:
// in a sticky folder that everybody may write, only the user's own links and the folder owner's
// are followed. Anywhere else any link is.
TEST(DecideSaveTarget, FollowsOthersLinksInStickyFoldersOpenToAllOnlyAsTheKernelWould) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users are made as root";
  constexpr uid_t kNobody = 65534;
  constexpr uid_t kStranger = 65533;  // neither the user nor any folder's owner
  TempDir dir;
  const std::string file = dir.File("real/file.vqs");
  fs::create_directories(dir.path() / "real");
  WriteFileBytes(file, "x");
  struct Folder {
    const char* name;
    mode_t mode;
    uid_t owner;
  };
  for (const Folder& f :
       {Folder{"sticky", 01777, 0}, Folder{"nobodys-sticky", 01777, kNobody},
        Folder{"open", 0777, 0}, Folder{"sticky-closed", 01755, 0}, Folder{"plain", 0755, 0}}) {
    const fs::path folder = dir.path() / f.name;
    fs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), f.owner, f.owner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), f.mode), 0);
  }
  struct Link {
    std::string name;
    std::string text;
    uid_t owner;
  };
  const Link links[] = {
      {"sticky/nobodys", file, kNobody},
      {"sticky/own", file, 0},
      {"sticky/nobodys-dangling", dir.File("real/planted.vqs"), kNobody},
      {"nobodys-sticky/owners", file, kNobody},
      {"nobodys-sticky/strangers", file, kStranger},
      {"open/nobodys", file, kNobody},
      {"sticky-closed/nobodys", file, kNobody},
      {"plain/to-nobodys", "../sticky/nobodys", 0},
      {"plain/to-own", "../sticky/own", 0},
      {"sticky/own-to-open", "../open/nobodys", 0},
      {"open/nobodys-to-strangers", "../nobodys-sticky/strangers", kNobody},
  };
  for (const Link& link : links) {
    const std::string name = dir.File(link.name);
    ASSERT_EQ(::symlink(link.text.c_str(), name.c_str()), 0) << link.name;
    ASSERT_EQ(::lchown(name.c_str(), link.owner, link.owner), 0) << link.name;
  }
  struct Case {
    const char* name;
    bool followed;
  };
  const Case cases[] = {
      {"sticky/nobodys", false},
      {"sticky/own", true},
      {"sticky/nobodys-dangling", false},
      {"nobodys-sticky/owners", true},
      {"nobodys-sticky/strangers", false},
      {"open/nobodys", true},  // not sticky: whoever may write there may replace any name anyway
      {"sticky-closed/nobodys", true},
      {"plain/to-nobodys", false},  // a chain is refused where one of its links is
      {"plain/to-own", true},
      {"sticky/own-to-open", true},
      {"open/nobodys-to-strangers", false},
  };
  for (const Case& c : cases) {
    errno = 0;
    const SaveTarget target = DecideSaveTarget(dir.File(c.name));
    const int code = errno;
    EXPECT_EQ(target.Allowed(), c.followed) << c.name << ": " << target.refusal;
    if (c.followed) {
      EXPECT_EQ(target.path, file) << c.name;
    } else {
      EXPECT_EQ(target.refusal, "Permission denied") << c.name;
      EXPECT_EQ(code, EACCES) << c.name;
    }
  }
  // A refused save writes nothing anywhere.
  ReplacingFile refused(dir.File("sticky/nobodys-dangling"));
  EXPECT_FALSE(refused.Begin());
  EXPECT_EQ(refused.Error(), "Permission denied");
  EXPECT_FALSE(fs::exists(dir.File("real/planted.vqs")));
  EXPECT_EQ(testing::FolderEntries(dir.path() / "sticky").size(), 4u);
}

TEST(ReplacingFile, SavesThroughLinksAndRefusesOtherNames) {
  TempDir dir;
  SaveOverEveryName(dir, ".bin", "old bytes", [](const SaveNameFixture& name) {
    ReplacingFile file(name.Name());
    const bool begun = file.Begin();
    EXPECT_EQ(file.Error().empty(), begun);
    return begun && file.File().Write("new bytes", 9) && file.Commit();
  });
}

// The temporary file of a long name stays in the folder's limit, in the target's folder, and
// begins with as much of the target's name as fits, cut between characters.
TEST(ReplacingFile, TemporaryNamesFitTheFolder) {
  TempDir dir;
  const long most = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(most, 20);
  for (size_t length : {size_t{20}, size_t(most) - 14, size_t(most) - 13, size_t(most)}) {
    const std::string base = testing::LongFileName(length, ".vqs");
    const std::string path = dir.File(base);
    ReplacingFile file(path);
    ASSERT_TRUE(file.Begin()) << length << ": " << file.Error();
    std::string temporary;
    for (const std::string& entry : testing::FolderEntries(dir.path())) {
      if (entry != base) temporary = entry;
    }
    ASSERT_FALSE(temporary.empty()) << length;
    EXPECT_LE(temporary.size(), static_cast<size_t>(most)) << length;
    const size_t kept = temporary.rfind(".tmp-");
    ASSERT_NE(kept, std::string::npos) << temporary;
    EXPECT_EQ(base.compare(0, kept, temporary, 0, kept), 0) << temporary;
    EXPECT_EQ(kept == base.size(), length + 14 <= static_cast<size_t>(most)) << temporary;
    EXPECT_NE(static_cast<unsigned char>(base[kept]) & 0xC0, 0x80u) << "cut inside a letter";
    ASSERT_TRUE(file.File().Write("new", 3));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadFileBytes(path), "new");
    fs::remove(path);
  }
}

TEST(CutTileToFile, SavesThroughLinksAndRefusesOtherNames) {
  TempDir dir;
  testing::BmpFields fields;
  fields.width = 32;
  fields.height = 32;
  fields.bit_count = 8;
  Dib dib;
  const std::string bmp = testing::MakeBmp(fields);
  ASSERT_TRUE(dib.LoadBytes(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size()));
  SaveOverEveryName(dir, ".bmp", "old bytes", [&](const SaveNameFixture& name) {
    platform::ScriptedMessageBoxService messages;
    if (name.Refused()) messages.Expect("Can not cut the image");
    const bool saved = CutTileToFile(dib, name.Name(), 0, 0, &messages);
    std::string why;
    EXPECT_TRUE(messages.Done(&why)) << why;
    return saved;
  });
}

}  // namespace
}  // namespace vellumora::util
