#include "util/SaveTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vellumora::util {
namespace {

// As many links as the kernel follows in one lookup before it gives up with ELOOP.
constexpr int kMostLinks = 40;

// Whether the user may write the file, as the permission bits say. Root may write anything, but
// a file that nobody may write was made read-only on purpose and is kept so, as a read-only
// file is everywhere else.
bool MayWrite(const std::string& path, const struct stat& info) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
  return ::geteuid() != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// The folder a name lies in, as a path that names it: "." for a bare name.
std::string FolderOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string(".") : name.substr(0, slash + 1);
}

// The kernel's rule for following a link (its protected_symlinks setting). In a sticky folder
// that everybody may write, anyone can plant a link but only its owner can remove it, so a link
// there is trusted only when it is the user's own or the folder owner's.
bool MayFollow(const std::string& link, const struct stat& link_info) {
  if (link_info.st_uid == ::geteuid()) return true;
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) return false;
  constexpr mode_t kOpenToAll = S_ISVTX | S_IWOTH;
  if ((folder.st_mode & kOpenToAll) != kOpenToAll) return true;
  return folder.st_uid == link_info.st_uid;
}

// A link's text names its target from the link's own folder unless it is absolute.
std::string LinkTarget(const std::string& link, const std::filesystem::path& text) {
  if (text.is_absolute()) return text.string();
  const size_t slash = link.rfind('/');
  if (slash == std::string::npos) return text.string();
  return link.substr(0, slash + 1) + text.string();
}

SaveTarget& Refuse(SaveTarget& target, int code) {
  target.refusal = std::strerror(code);
  errno = code;
  return target;
}

}  // namespace

SaveTarget DecideSaveTarget(const std::string& name) {
  SaveTarget target;
  target.path = name;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(target.path.c_str(), &info) != 0) {
      // Nothing there yet: the save creates it (and fails then if its folder is missing).
      if (errno != ENOENT) target.refusal = std::strerror(errno);
      return target;
    }
    if (S_ISLNK(info.st_mode)) {
      // Every link of a chain is judged in its own folder, as the kernel judges each one.
      if (!MayFollow(target.path, info)) return Refuse(target, EACCES);
      std::error_code error;
      const std::filesystem::path text = std::filesystem::read_symlink(target.path, error);
      if (error) return Refuse(target, error.value());
      if (links == kMostLinks) return Refuse(target, ELOOP);
      target.path = LinkTarget(target.path, text);
      continue;
    }
    if (!S_ISREG(info.st_mode)) {
      target.refusal = "not a regular file";
    } else if (!MayWrite(target.path, info)) {
      target.refusal = "the file is read-only";
    } else {
      target.replaces = true;
      target.mode = info.st_mode & 07777;
      target.owner = info.st_uid;
      target.group = info.st_gid;
    }
    return target;
  }
}

}  // namespace vellumora::util
