#include "util/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "util/SaveTarget.h"

namespace vellumora::util {
namespace {

// The temporary file's name: the target's own name with a numbered suffix, in the target's
// folder so that the rename stays atomic. A long name is cut so that the whole stays within
// what the folder's file system takes; the cut never splits a UTF-8 sequence.
std::string TemporaryNameFor(const std::string& target, uint32_t number) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string prefix = slash == std::string::npos ? "" : folder;
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // Always nine digits, so a name is cut the same way whatever the number.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%09u", static_cast<unsigned>(number % 1000000000u));
  const std::string suffix = std::string(".tmp-") + digits;
  const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const size_t limit = most > 0 ? static_cast<size_t>(most) : NAME_MAX;
  if (name.size() + suffix.size() > limit) {
    size_t keep = limit > suffix.size() ? limit - suffix.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.resize(keep);
  }
  return prefix + name + suffix;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::Fail(std::string reason) {
  error_ = std::move(reason);
  Abandon();
  return false;
}

bool ReplacingFile::Begin() {
  Abandon();
  error_.clear();
  const SaveTarget decided = DecideSaveTarget(target_);
  if (!decided.Allowed()) return Fail(decided.refusal);
  destination_ = decided.path;
  // The new file takes the place of the old one with its permissions (an address list kept
  // private stays private), and stays private to its owner until then; a file that is new
  // follows the user's umask, which open() applies.
  struct stat existing {};
  const bool replaces = ::stat(destination_.c_str(), &existing) == 0;
  kept_mode_ = replaces ? static_cast<int>(existing.st_mode & 07777) : -1;
  int fd = -1;
  std::string name;
  std::random_device entropy;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    name = TemporaryNameFor(destination_, entropy());
    fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return Fail(std::strerror(errno));
  }
  if (fd < 0) return Fail(std::strerror(EEXIST));
  ::close(fd);
  temporary_ = name;
  if (!file_.Open(temporary_, true)) return Fail(std::strerror(errno));
  return true;
}

bool ReplacingFile::Commit() {
  if (!file_.IsOpen()) return false;
  int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  const int sync_error = errno;
  if (fd >= 0) ::close(fd);
  file_.Close();
  if (!synced) return Fail(std::strerror(sync_error));
  if (kept_mode_ >= 0 && ::chmod(temporary_.c_str(), static_cast<mode_t>(kept_mode_)) != 0) {
    return Fail(std::strerror(errno));
  }
  if (std::rename(temporary_.c_str(), destination_.c_str()) != 0) {
    return Fail(std::strerror(errno));
  }
  temporary_.clear();
  return true;
}

void ReplacingFile::Abandon() {
  file_.Close();
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

}  // namespace vellumora::util
