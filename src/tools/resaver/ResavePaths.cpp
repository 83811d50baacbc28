#include "tools/resaver/ResavePaths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "util/ReplacingFile.h"
#include "util/Win32File.h"

namespace vellumora::tools {
namespace {

namespace fs = std::filesystem;

// Deeper trees than this are left as they are: a clear that stops there is still safe.
constexpr int kMaxClearDepth = 256;

fs::path CanonicalFolder(const std::string& folder) {
  std::error_code error;
  fs::path absolute = fs::absolute(fs::path(folder), error);
  if (error) absolute = fs::path(folder);
  fs::path canonical = fs::weakly_canonical(absolute, error);
  if (error) canonical = absolute.lexically_normal();
  // "/a/b/" and "/a/b" name the same folder: drop the empty last component.
  if (!canonical.has_filename() && canonical.has_parent_path() &&
      canonical != canonical.root_path()) {
    canonical = canonical.parent_path();
  }
  return canonical;
}

// True when every component of `prefix` begins `path`, in order.
bool StartsWithComponents(const fs::path& path, const fs::path& prefix) {
  auto p = path.begin();
  for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
    if (p == path.end() || *p != *q) return false;
  }
  return true;
}

size_t ComponentCount(const fs::path& path) {
  return static_cast<size_t>(std::distance(path.begin(), path.end()));
}

void ClearOpenFolder(int folder_fd, int depth) {
  DIR* listing = ::fdopendir(folder_fd);
  if (listing == nullptr) {
    ::close(folder_fd);
    return;
  }
  while (dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      if (depth >= kMaxClearDepth) continue;
      const int sub =
          ::openat(folder_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub < 0) continue;
      ClearOpenFolder(sub, depth + 1);
      ::unlinkat(folder_fd, name.c_str(), AT_REMOVEDIR);
    } else {
      ::unlinkat(folder_fd, name.c_str(), 0);
    }
  }
  ::closedir(listing);  // closes folder_fd too
}

}  // namespace

std::string LastPathComponent(std::string_view path) {
  const size_t last = path.find_last_of('/');
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string FileTitleOf(std::string_view path) {
  std::string name = LastPathComponent(path);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

FolderRelation RelateFolders(const std::string& folder, const std::string& other) {
  const fs::path a = CanonicalFolder(folder);
  const fs::path b = CanonicalFolder(other);
  const size_t a_count = ComponentCount(a);
  const size_t b_count = ComponentCount(b);
  if (a_count == b_count)
    return StartsWithComponents(a, b) ? FolderRelation::kSame : FolderRelation::kApart;
  if (a_count > b_count)
    return StartsWithComponents(a, b) ? FolderRelation::kInside : FolderRelation::kApart;
  return StartsWithComponents(b, a) ? FolderRelation::kContains : FolderRelation::kApart;
}

void DeleteFolderContents(const std::string& folder, bool remove_folder) {
  // The folder itself is the one the user chose and may be reached through a link; nothing
  // below it is.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ClearOpenFolder(fd, 0);
  if (remove_folder) ::rmdir(folder.c_str());
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, uint64_t cap) {
  // The batch never follows a link; anything else that is not a plain file (a FIFO, a device)
  // the program's reader refuses without waiting on it.
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return std::nullopt;
  std::vector<uint8_t> bytes;
  const auto limit = static_cast<int64_t>(std::min<uint64_t>(cap, INT64_MAX));
  if (!util::ReadWholeFile(path, limit, &bytes)) return std::nullopt;
  return bytes;
}

bool WriteFileReplacing(const std::string& path, const uint8_t* bytes, size_t size) {
  if (size > static_cast<size_t>(INT32_MAX)) return false;
  util::ReplacingFile target(path);
  if (!target.Begin()) return false;
  if (!target.File().Write(bytes, static_cast<int32_t>(size))) {
    target.Abandon();
    return false;
  }
  return target.Commit();
}

}  // namespace vellumora::tools
