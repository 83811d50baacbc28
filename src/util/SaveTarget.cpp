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

// A link's text names its target from the link's own folder unless it is absolute.
std::string LinkTarget(const std::string& link, const std::filesystem::path& text) {
  if (text.is_absolute()) return text.string();
  const size_t slash = link.rfind('/');
  if (slash == std::string::npos) return text.string();
  return link.substr(0, slash + 1) + text.string();
}

}  // namespace

SaveTarget DecideSaveTarget(const std::string& name) {
  SaveTarget target{name, {}};
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(target.path.c_str(), &info) != 0) {
      // Nothing there yet: the save creates it (and fails then if its folder is missing).
      if (errno != ENOENT) target.refusal = std::strerror(errno);
      return target;
    }
    if (S_ISLNK(info.st_mode)) {
      std::error_code error;
      const std::filesystem::path text = std::filesystem::read_symlink(target.path, error);
      if (error) {
        target.refusal = error.message();
        return target;
      }
      if (links == kMostLinks) {
        target.refusal = std::strerror(ELOOP);
        return target;
      }
      target.path = LinkTarget(target.path, text);
      continue;
    }
    if (!S_ISREG(info.st_mode)) {
      target.refusal = "not a regular file";
    } else if (!MayWrite(target.path, info)) {
      target.refusal = "the file is read-only";
    }
    return target;
  }
}

}  // namespace vellumora::util
