#pragma once

// The names a save can meet, made for real in a folder of the test's own, and the checks of
// what a writer left there afterwards. Every writer of the program is run over the same table:
// links are saved through into their targets and stay links, unless another user planted them
// in a sticky folder open to all; what is not a regular file and a read-only file are refused
// and left as they were; long names are saved over; a replaced file keeps its mode, owner and
// group; and no temporary file stays behind either way.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace vellumora::testing {

enum class SaveNameKind {
  kLinkElsewhere,  // a link to a file in another folder
  kLinkChain,      // a link to a relative link to a file in another folder
  kDanglingLink,   // a link to a file, in another folder, that does not exist yet
  kFifo,
  kDevice,  // a character device made like /dev/null
  kFolder,
  kReadOnly,  // a file of mode 0444
  kLong250,   // an existing file whose name has 250 bytes
  kLong255,   // and one of 255, the most a file system takes
  kPrivate,   // a file of mode 0600
  // Made as root, with the user nobody (65534) as the other user:
  kOthersFile,          // a file that another user owns, of mode 0640
  kForeignStickyLink,   // a link of another user in a sticky folder open to all (mode 1777)
  kOwnStickyLink,       // the user's own link in such a folder
  kFolderOwnersLink,    // a link of the folder's owner in such a folder of another user
  kForeignStepInChain,  // the user's own link to another user's link in such a folder
};

struct SaveNameCase {
  SaveNameKind kind;
  const char* label;
  bool refused;
  bool as_root = false;  // left out when the tests do not run as root
};

// The other user of the cases made as root.
inline constexpr uid_t kOtherUser = 65534;
inline constexpr gid_t kOtherGroup = 65534;

inline const std::vector<SaveNameCase>& SaveNameCases() {
  static const std::vector<SaveNameCase> cases = {
      {SaveNameKind::kLinkElsewhere, "a link to a file in another folder", false},
      {SaveNameKind::kLinkChain, "a chain of links", false},
      {SaveNameKind::kDanglingLink, "a dangling link", false},
      {SaveNameKind::kFifo, "a FIFO", true},
      {SaveNameKind::kDevice, "a device node", true},
      {SaveNameKind::kFolder, "a folder", true},
      {SaveNameKind::kReadOnly, "a read-only file", true},
      {SaveNameKind::kLong250, "a name of 250 bytes", false},
      {SaveNameKind::kLong255, "a name of 255 bytes", false},
      {SaveNameKind::kPrivate, "a file of mode 0600", false},
      {SaveNameKind::kOthersFile, "a file another user owns", false, true},
      {SaveNameKind::kForeignStickyLink, "another user's link in a sticky folder", true, true},
      {SaveNameKind::kOwnStickyLink, "the user's own link in a sticky folder", false, true},
      {SaveNameKind::kFolderOwnersLink, "the sticky folder's owner's link", false, true},
      {SaveNameKind::kForeignStepInChain, "a chain through another user's link in a sticky folder",
       true, true},
  };
  static const std::vector<SaveNameCase> as_user = [] {
    std::vector<SaveNameCase> kept;
    for (const SaveNameCase& c : cases) {
      if (!c.as_root) kept.push_back(c);
    }
    return kept;
  }();
  return ::geteuid() == 0 ? cases : as_user;
}

// A file name of exactly `bytes` bytes ending in `extension`, mostly two-byte UTF-8 letters, so
// that a cut at any byte may fall inside one.
inline std::string LongFileName(size_t bytes, const std::string& extension) {
  std::string name;
  while (name.size() + 2 + extension.size() <= bytes) name += "\xC3\x9C";
  while (name.size() + extension.size() < bytes) name += 'x';
  return name + extension;
}

inline std::set<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// One name of one kind in folder/here, with any link target in folder/there. Files that exist
// before the save hold old_bytes. Made in two steps for writers that save only where they opened
// a file: first a name that can be opened (a dangling link still finds its file, a FIFO, a device
// or a folder is still a regular file), then Arrange gives the name its kind.
class SaveNameFixture {
 public:
  SaveNameFixture(const std::filesystem::path& folder, const SaveNameCase& c,
                  const std::string& extension, const std::string& old_bytes)
      : case_(c), here_(folder / "here"), there_(folder / "there"), old_bytes_(old_bytes) {
    std::filesystem::create_directories(here_);
    std::filesystem::create_directories(there_);
    const std::string base = "saved" + extension;
    name_ = real_ = (here_ / base).string();
    switch (c.kind) {
      case SaveNameKind::kLinkElsewhere:
        real_ = (there_ / base).string();
        Link(real_, name_);
        break;
      case SaveNameKind::kLinkChain:
        real_ = (there_ / base).string();
        Link("../there/" + base, (here_ / "middle").string());
        Link("middle", name_);
        break;
      case SaveNameKind::kDanglingLink:
        real_ = (there_ / ("new" + extension)).string();
        Link(real_, name_);
        break;
      case SaveNameKind::kLong250:
      case SaveNameKind::kLong255:
        name_ = real_ =
            (here_ / LongFileName(c.kind == SaveNameKind::kLong250 ? 250 : 255, extension))
                .string();
        break;
      case SaveNameKind::kForeignStickyLink:
      case SaveNameKind::kOwnStickyLink:
      case SaveNameKind::kFolderOwnersLink:
        real_ = (there_ / base).string();
        Link(real_, name_);
        break;
      case SaveNameKind::kForeignStepInChain:
        // here/saved -> ../drop/middle (another user's, in a sticky folder) -> ../there/saved
        real_ = (there_ / base).string();
        drop_ = folder / "drop";
        std::filesystem::create_directories(drop_);
        Link("../there/" + base, (drop_ / "middle").string());
        Link("../drop/middle", name_);
        break;
      default:
        break;
    }
    WriteFileBytes(real_, old_bytes);
  }

  // Gives the name its kind and notes what the folders hold.
  void Arrange() {
    switch (case_.kind) {
      case SaveNameKind::kDanglingLink:
        std::filesystem::remove(real_);
        break;
      case SaveNameKind::kFifo:
        std::filesystem::remove(name_);
        EXPECT_EQ(::mkfifo(name_.c_str(), 0666), 0) << name_;
        break;
      case SaveNameKind::kDevice:
        std::filesystem::remove(name_);
        EXPECT_EQ(::mknod(name_.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0)
            << name_ << ": device nodes are made as root";
        break;
      case SaveNameKind::kFolder:
        std::filesystem::remove(name_);
        std::filesystem::create_directory(name_);
        break;
      case SaveNameKind::kReadOnly:
        ::chmod(name_.c_str(), 0444);
        break;
      case SaveNameKind::kPrivate:
        ::chmod(name_.c_str(), 0600);
        break;
      case SaveNameKind::kOthersFile:
        EXPECT_EQ(::chown(name_.c_str(), kOtherUser, kOtherGroup), 0) << name_;
        ::chmod(name_.c_str(), 0640);
        break;
      case SaveNameKind::kForeignStickyLink:
        OpenToAll(here_);
        EXPECT_EQ(::lchown(name_.c_str(), kOtherUser, kOtherGroup), 0) << name_;
        break;
      case SaveNameKind::kOwnStickyLink:
        OpenToAll(here_);
        break;
      case SaveNameKind::kFolderOwnersLink:
        OpenToAll(here_);
        EXPECT_EQ(::chown(here_.c_str(), kOtherUser, kOtherGroup), 0) << here_;
        EXPECT_EQ(::lchown(name_.c_str(), kOtherUser, kOtherGroup), 0) << name_;
        break;
      case SaveNameKind::kForeignStepInChain:
        OpenToAll(drop_);
        EXPECT_EQ(::lchown((drop_ / "middle").c_str(), kOtherUser, kOtherGroup), 0);
        break;
      default:
        break;
    }
    here_before_ = FolderEntries(here_);
    there_before_ = FolderEntries(there_);
    ::lstat(name_.c_str(), &before_);
    real_existed_ = ::lstat(real_.c_str(), &real_before_) == 0 && S_ISREG(real_before_.st_mode);
  }

  // The name handed to the writer.
  const std::string& Name() const { return name_; }
  // The file a save through that name must write.
  const std::string& Real() const { return real_; }
  bool Refused() const { return case_.refused; }

  // What the writer must have left: a refused name as it was and the writer failing; otherwise
  // the writer succeeding, the real file holding new bytes, and every link still a link.
  void ExpectOutcome(bool saved) const {
    EXPECT_EQ(saved, !case_.refused);
    struct stat now {};
    ASSERT_EQ(::lstat(name_.c_str(), &now), 0) << name_;
    EXPECT_EQ(now.st_mode, before_.st_mode) << "the name changed its kind or mode";
    EXPECT_EQ(now.st_rdev, before_.st_rdev);
    std::set<std::string> there_after = there_before_;
    if (case_.kind == SaveNameKind::kDanglingLink) {
      there_after.insert(std::filesystem::path(real_).filename().string());
    }
    EXPECT_EQ(FolderEntries(here_), here_before_) << "a file was left or lost beside the name";
    EXPECT_EQ(FolderEntries(there_), there_after) << "a file was left or lost beside the target";
    if (case_.refused) {
      if (real_existed_) {
        EXPECT_TRUE(ReadFileBytes(real_) == old_bytes_) << "a refused save wrote the file";
      }
      return;
    }
    const std::string bytes = ReadFileBytes(real_);
    EXPECT_FALSE(bytes.empty());
    EXPECT_FALSE(bytes == old_bytes_) << "the target still holds the old bytes";
    if (real_existed_) {
      struct stat real_now {};
      ASSERT_EQ(::lstat(real_.c_str(), &real_now), 0) << real_;
      EXPECT_EQ(real_now.st_mode, real_before_.st_mode) << "the replaced file lost its mode";
      EXPECT_EQ(real_now.st_uid, real_before_.st_uid) << "the replaced file lost its owner";
      EXPECT_EQ(real_now.st_gid, real_before_.st_gid) << "the replaced file lost its group";
    }
  }

 private:
  static void Link(const std::string& target, const std::string& link) {
    EXPECT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
  }

  // A folder such as /tmp: everybody may add names, only their owners may remove them.
  static void OpenToAll(const std::filesystem::path& folder) {
    EXPECT_EQ(::chmod(folder.c_str(), 01777), 0) << folder;
  }

  SaveNameCase case_;
  std::filesystem::path here_;
  std::filesystem::path there_;
  std::string old_bytes_;
  std::string name_;
  std::string real_;
  std::filesystem::path drop_;  // the sticky folder of a chain's middle link
  std::set<std::string> here_before_;
  std::set<std::string> there_before_;
  struct stat before_ {};
  struct stat real_before_ {};
  bool real_existed_ = false;  // a regular file stood where the save must land
};

// Runs `save` (the writer's own save of the name, true when it reports success) over every case,
// each in a fresh folder below dir, and checks what it left.
template <typename SaveFn>
void SaveOverEveryName(const TempDir& dir, const std::string& extension,
                       const std::string& old_bytes, SaveFn save) {
  int number = 0;
  for (const SaveNameCase& c : SaveNameCases()) {
    SCOPED_TRACE(c.label);
    SaveNameFixture name(dir.path() / ("case" + std::to_string(++number)), c, extension, old_bytes);
    name.Arrange();
    name.ExpectOutcome(save(name));
  }
}

}  // namespace vellumora::testing
