// Saves by a member of a file's group who does not own it. Two users, A and B, share a group; in
// folders of that group B saves, with the program's own writers started as B through setpriv
// (vqresave for a project and a record file, pxconvert for a picture), the files A made and
// lets the group write. B may not give a new file to A, so the old file is written in place, as
// editors do: it stays A's, of its group and mode, the same file with its hard links and
// extended attributes, whether or not B may add names to its folder. What the permissions
// forbid stays refused; B's own file, and root's save of A's file, are still replaced by a
// renamed file. A save that fails part-way (a full disk, a file size limit) leaves the old bytes
// whole and says why, and no save leaves a file of its own behind.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/BmpFixture.h"
#include "support/ChildProcess.h"
#include "support/SaveNames.h"
#include "support/TempDir.h"
#include "util/ReplacingFile.h"

namespace vellumora::util {
namespace {

namespace fs = std::filesystem;
using testing::FolderEntries;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::WriteFileBytes;

constexpr uid_t kOwner = 64101;   // A, who made the files
constexpr uid_t kMember = 64102;  // B, who saves them
constexpr gid_t kTeam = 64100;    // the group A and B share

constexpr const char* kAttribute = "user.vellumora-note";

void Own(const fs::path& path, uid_t owner, gid_t group, mode_t mode) {
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0) << path;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

std::string Attribute(const std::string& path) {
  char value[64];
  const ssize_t got = ::getxattr(path.c_str(), kAttribute, value, sizeof value);
  return got < 0 ? std::string() : std::string(value, static_cast<size_t>(got));
}

// A record data file of `count` records of `length` letters each.
std::string RecordFile(int count, size_t length) {
  auto i32 = [](uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  };
  std::string bytes = i32(static_cast<uint32_t>(count));
  for (int i = 0; i < count; ++i) {
    bytes +=
        i32(static_cast<uint32_t>(length)) + std::string(length, static_cast<char>('a' + i % 26));
  }
  return bytes;
}

// One of the program's writers, run as a program over an output name.
struct Writer {
  const char* what;
  const char* extension;
  std::vector<std::string> command;  // the output's name follows, and then `after`
  std::vector<std::string> after;
  std::string expected;  // the bytes its save writes, as root writes them to a new file
};

class GroupSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "the two users are set up as root";
    if (!testing::HaveProgram("setpriv")) GTEST_SKIP() << "setpriv missing";
    if (std::getenv("VELLUMORA_TOOLS_DIR") == nullptr) GTEST_SKIP() << "run under CTest";
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
    fs::create_directories(dir_.path() / "in");
    fs::create_directories(dir_.path() / "expected");
    // The member's own temporary folder, where a save stages what its folder takes no name for.
    temporary_ = dir_.path() / "tmp-b";
    fs::create_directories(temporary_);
    Own(temporary_, kMember, kMember, 0700);

    const std::string project = dir_.File("in/label.vqm");
    fs::copy_file(testing::ProgramDir() + "/bin/files/default.vqm", project);
    const std::string records = dir_.File("in/list.vqmd");
    WriteFileBytes(records, RecordFile(3, 40));
    testing::BmpFields fields;
    fields.width = 64;
    fields.height = 64;
    fields.bit_count = 24;
    const std::string picture = dir_.File("in/picture.bmp");
    WriteFileBytes(picture, testing::MakeBmp(fields, [](int line, int at) {
                     return static_cast<uint8_t>(line * 7 + at);
                   }));
    const std::string tools = testing::ToolsDir();
    writers_ = {{"a project", ".vqm", {tools + "/vqresave", project}, {}, ""},
                {"a record file", ".vqmd", {tools + "/vqresave", records}, {}, ""},
                {"a picture", ".bmp", {tools + "/pxconvert", picture}, {"1"}, ""}};
    for (Writer& writer : writers_) {
      const std::string out = dir_.File(std::string("expected/out") + writer.extension);
      const ProcessResult made = RunProcess(CommandFor(writer, out));
      ASSERT_EQ(made.exit_code, 0) << writer.what << ": " << made.err;
      writer.expected = ReadFileBytes(out);
      ASSERT_FALSE(writer.expected.empty()) << writer.what;
    }
  }

  static std::vector<std::string> CommandFor(const Writer& writer, const std::string& output) {
    std::vector<std::string> argv = writer.command;
    argv.push_back(output);
    argv.insert(argv.end(), writer.after.begin(), writer.after.end());
    return argv;
  }

  // The command run as B, a member of the group, with B's own temporary folder.
  std::vector<std::string> AsMember(const std::vector<std::string>& command) const {
    std::vector<std::string> argv = {"setpriv",
                                     "--reuid=" + std::to_string(kMember),
                                     "--regid=" + std::to_string(kMember),
                                     "--groups=" + std::to_string(kTeam),
                                     "env",
                                     "TMPDIR=" + temporary_.string()};
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
  }

  // A folder of the group: one where its members may add names (mode 2775), or one where only
  // A may (0755).
  fs::path GroupFolder(const std::string& name, mode_t mode) const {
    const fs::path folder = dir_.path() / name;
    fs::create_directories(folder);
    Own(folder, kOwner, kTeam, mode);
    return folder;
  }

  testing::TempDir dir_;
  fs::path temporary_;
  std::vector<Writer> writers_;
};

TEST_F(GroupSaves, MemberSavesWhatTheGroupMayWrite) {
  const fs::path team = GroupFolder("team", 02775);
  const fs::path closed = GroupFolder("closed", 0755);
  const fs::path links = dir_.path() / "links";  // a second name of each file, elsewhere
  fs::create_directories(links);
  struct Case {
    const char* what;
    const fs::path& folder;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool as_root;
    const char* refusal;  // what the writer says when the save must be refused; null: it saves
    bool in_place;        // the old file takes the bytes: the same inode, links, attributes
  };
  const Case cases[] = {
      {"A's file that the group may write", team, kOwner, kTeam, 0664, false, nullptr, true},
      {"A's file in a folder where only A adds names", closed, kOwner, kTeam, 0664, false, nullptr,
       true},
      {"A's file of mode 0660", team, kOwner, kTeam, 0660, false, nullptr, true},
      {"B's own file", team, kMember, kTeam, 0664, false, nullptr, false},
      {"B's own file of A's group, which B is not in", team, kMember, kOwner, 0664, false, nullptr,
       true},
      {"A's file saved by root", team, kOwner, kTeam, 0664, true, nullptr, false},
      {"A's file that the group may only read", team, kOwner, kTeam, 0644, false,
       "the file is read-only", true},
      {"A's file of A's group, which B is not in", team, kOwner, kOwner, 0664, false,
       "the file is read-only", true},
      {"A's file that the group may write but not read", team, kOwner, kTeam, 0620, false,
       "Permission denied", true},
  };
  const std::string old_bytes = "A's old bytes";
  struct Made {
    std::string name;
    std::string link;
    struct stat before;
  };
  std::vector<Made> made;
  bool attributes = true;  // the file system keeps users' extended attributes
  int number = 0;
  for (const Case& c : cases) {
    for (const Writer& writer : writers_) {
      const std::string base = "file" + std::to_string(++number) + writer.extension;
      const fs::path name = c.folder / base;
      WriteFileBytes(name.string(), old_bytes);
      Own(name, c.owner, c.group, c.mode);
      const fs::path link = links / base;
      ASSERT_EQ(::link(name.c_str(), link.c_str()), 0) << link;
      attributes = attributes && ::setxattr(name.c_str(), kAttribute, "kept", 4, 0) == 0;
      made.push_back({name.string(), link.string(), StatOf(name.string())});
    }
  }
  const std::set<std::string> team_before = FolderEntries(team);
  const std::set<std::string> closed_before = FolderEntries(closed);

  size_t at = 0;
  for (const Case& c : cases) {
    for (const Writer& writer : writers_) {
      SCOPED_TRACE(std::string(c.what) + ", " + writer.what);
      const Made& file = made[at++];
      const std::vector<std::string> command = CommandFor(writer, file.name);
      const ProcessResult result = RunProcess(c.as_root ? command : AsMember(command));
      const struct stat after = StatOf(file.name);
      EXPECT_EQ(after.st_uid, file.before.st_uid) << "the file changed its owner";
      EXPECT_EQ(after.st_gid, file.before.st_gid) << "the file changed its group";
      EXPECT_EQ(after.st_mode, file.before.st_mode) << "the file changed its mode";
      EXPECT_EQ(after.st_ino == file.before.st_ino, c.in_place) << "a new file took its place";
      if (c.refusal != nullptr) {
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_NE(result.err.find(c.refusal), std::string::npos) << result.err;
        EXPECT_EQ(ReadFileBytes(file.name), old_bytes);
        continue;
      }
      EXPECT_EQ(result.exit_code, 0) << result.err;
      EXPECT_TRUE(ReadFileBytes(file.name) == writer.expected) << "not the writer's bytes";
      // Written in place, the file keeps its other name and its attributes; a renamed file
      // leaves the other name the old bytes, as a snapshot made with a hard link wants.
      EXPECT_TRUE(ReadFileBytes(file.link) == (c.in_place ? writer.expected : old_bytes));
      EXPECT_EQ(after.st_nlink, c.in_place ? 2u : 1u);
      if (attributes && c.in_place) {
        EXPECT_EQ(Attribute(file.name), "kept");
      }
    }
  }
  EXPECT_EQ(FolderEntries(team), team_before) << "a save left or lost a file";
  EXPECT_EQ(FolderEntries(closed), closed_before) << "a save left or lost a file";
  EXPECT_TRUE(FolderEntries(temporary_).empty()) << "a save left a file in the temporary folder";
}

// A file system mounted by the test in a folder of its own; unmounted when the object goes,
// before the folder is removed.
class Mounted {
 public:
  explicit Mounted(fs::path at) : at_(std::move(at)) { fs::create_directories(at_); }
  ~Mounted() {
    if (mounted_ && ::umount2(at_.c_str(), 0) != 0) ::umount2(at_.c_str(), MNT_DETACH);
  }
  Mounted(const Mounted&) = delete;
  Mounted& operator=(const Mounted&) = delete;

  bool Tmpfs(const std::string& size) {
    mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    return mounted_;
  }
  // An ext2 file system in an image file: ext2 reserves no blocks ahead of a write, so a full
  // disk is found only while the file is written.
  bool Ext2(const std::string& image, const std::string& size) {
    if (!testing::HaveProgram("mkfs.ext2") || !testing::HaveProgram("mount")) return false;
    if (RunProcess({"truncate", "-s", size, image}).exit_code != 0) return false;
    if (RunProcess({"mkfs.ext2", "-q", "-F", "-m", "0", image}).exit_code != 0) return false;
    mounted_ = RunProcess({"mount", "-o", "loop", image, at_.string()}).exit_code == 0;
    return mounted_;
  }
  const fs::path& Path() const { return at_; }

 private:
  fs::path at_;
  bool mounted_ = false;
};

// Fills the file system at `folder` until about `left` bytes are free.
void FillUntil(const fs::path& folder, uint64_t left) {
  struct statvfs info {};
  ASSERT_EQ(::statvfs(folder.c_str(), &info), 0);
  const uint64_t free_bytes = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
  ASSERT_GT(free_bytes, left);
  WriteFileBytes((folder / "filler").string(), std::string(free_bytes - left, 'f'));
}

// A disk without room for the new bytes: the member's save of A's record file in the disk's
// folder, where only A may add names, fails and says so, and A's file keeps its old bytes.
// tmpfs refuses the room before the file is touched; ext2 runs out part-way, and the old bytes
// go back.
TEST_F(GroupSaves, FullDiskLeavesTheOldBytesWhole) {
  struct Disk {
    const char* what;
    bool ext2;
  };
  // 200 records of 1,000 letters: about 200 KB of new bytes over 20 KB of old ones.
  const std::string records = dir_.File("in/large.vqmd");
  WriteFileBytes(records, RecordFile(200, 1000));
  const std::string old_bytes = RecordFile(20, 1000);
  for (const Disk& disk : {Disk{"tmpfs", false}, Disk{"ext2", true}}) {
    SCOPED_TRACE(disk.what);
    Mounted mounted(dir_.path() / (std::string("disk-") + disk.what));
    const bool made = disk.ext2 ? mounted.Ext2(dir_.File(std::string(disk.what) + ".img"), "2M")
                                : mounted.Tmpfs("1M");
    if (!made) {
      std::printf("skipped on %s: it cannot be mounted here\n", disk.what);
      continue;
    }
    Own(mounted.Path(), kOwner, kTeam, 0755);
    const std::string name = (mounted.Path() / "list.vqmd").string();
    WriteFileBytes(name, old_bytes);
    Own(name, kOwner, kTeam, 0664);
    FillUntil(mounted.Path(), 64 * 1024);
    if (disk.ext2) {
      // Without a reservation, the writing itself is what finds the disk full.
      const int fd = ::open(name.c_str(), O_RDWR);
      ASSERT_GE(fd, 0);
      EXPECT_NE(::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, 1 << 20), 0);
      EXPECT_EQ(errno, EOPNOTSUPP);
      ::close(fd);
    }
    const struct stat before = StatOf(name);
    const std::set<std::string> entries = FolderEntries(mounted.Path());
    const ProcessResult result =
        RunProcess(AsMember({testing::ToolsDir() + "/vqresave", records, name}));
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
    EXPECT_TRUE(ReadFileBytes(name) == old_bytes) << "the old bytes were not kept whole";
    const struct stat after = StatOf(name);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_uid, kOwner);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(FolderEntries(mounted.Path()), entries);
    EXPECT_TRUE(FolderEntries(temporary_).empty());
  }
}

// A file size limit that the save meets after its bytes were staged: while the old bytes are
// copied aside (refused before the file is touched) or while the new ones go over the file
// (the old ones are written back). Either way the file keeps its old bytes and the save says
// why; a limit whose signal ends the saver ends it only once the file is whole again.
TEST_F(GroupSaves, WriteErrorLeavesTheOldBytesWhole) {
  const fs::path team = GroupFolder("team", 02775);
  const std::string old_bytes(16 * 1024, 'o');
  const std::string new_bytes(256 * 1024, 'n');
  struct Case {
    const char* what;
    rlim_t limit;
    bool ignore_signal;  // SIGXFSZ ignored: the write fails with EFBIG instead
    const char* error;   // what the save says; null when the signal ends the saver
  };
  const Case cases[] = {
      {"over the file, part-way", 64 * 1024, true, "File too large"},
      {"while the old bytes are copied aside", 8 * 1024, true,
       "no copy of the old file could be made: File too large"},
      {"ending the saver", 64 * 1024, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = (team / "list.vqmd").string();
    WriteFileBytes(name, old_bytes);
    Own(name, kOwner, kTeam, 0664);
    const struct stat before = StatOf(name);
    const std::set<std::string> entries = FolderEntries(team);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // B, a member of the group, saves: the bytes are staged, then the limit comes.
      ::close(report[0]);
      const gid_t groups[] = {kTeam};
      if (::setgroups(1, groups) != 0 || ::setresgid(kMember, kMember, kMember) != 0 ||
          ::setresuid(kMember, kMember, kMember) != 0 ||
          ::setenv("TMPDIR", temporary_.c_str(), 1) != 0) {
        ::_exit(2);
      }
      ReplacingFile file(name);
      if (!file.Begin() ||
          !file.File().Write(new_bytes.data(), static_cast<int32_t>(new_bytes.size()))) {
        ::_exit(3);
      }
      if (c.ignore_signal) std::signal(SIGXFSZ, SIG_IGN);
      const rlimit no_core{0, 0};
      const rlimit limit{c.limit, c.limit};
      if (::setrlimit(RLIMIT_CORE, &no_core) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ::_exit(4);
      }
      const std::string said = file.Commit() ? "saved" : file.Error();
      if (::write(report[1], said.data(), said.size()) < 0) ::_exit(5);
      ::_exit(0);
    }
    ::close(report[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) {
      said.append(buffer, static_cast<size_t>(got));
    }
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.error != nullptr) {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(said, c.error);
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    }
    EXPECT_TRUE(ReadFileBytes(name) == old_bytes) << "the old bytes were not kept whole";
    const struct stat after = StatOf(name);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, kOwner);
    EXPECT_EQ(after.st_gid, kTeam);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(FolderEntries(team), entries) << "the save left a file beside the old one";
    EXPECT_TRUE(FolderEntries(temporary_).empty());
    fs::remove(name);
  }
}

}  // namespace
}  // namespace vellumora::util
