#include "util/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

namespace vellumora::util {

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::Begin() {
  Abandon();
  // The new file takes the place of the old one with its permissions (an address list kept
  // private stays private), and stays private to its owner until then; a file that is new
  // follows the user's umask, which open() applies.
  struct stat target {};
  const bool replaces = ::stat(target_.c_str(), &target) == 0 && S_ISREG(target.st_mode);
  kept_mode_ = replaces ? static_cast<int>(target.st_mode & 07777) : -1;
  int fd = -1;
  std::string name;
  std::random_device entropy;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    name = target_ + ".tmp-" + std::to_string(entropy() % 1000000000u);
    fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  ::close(fd);
  temporary_ = name;
  if (!file_.Open(temporary_, true)) {
    Abandon();
    return false;
  }
  return true;
}

bool ReplacingFile::Commit() {
  if (!file_.IsOpen()) return false;
  int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  bool synced = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  file_.Close();
  const bool mode_kept =
      kept_mode_ < 0 || ::chmod(temporary_.c_str(), static_cast<mode_t>(kept_mode_)) == 0;
  if (!synced || !mode_kept || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Abandon();
    return false;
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
