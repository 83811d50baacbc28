#include "util/ReplacingFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace vellumora::util {

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::Begin() {
  Abandon();
  std::string pattern = target_ + ".tmp-XXXXXX";
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  // mkstemp makes the file private; a saved file is as readable as any other the user makes.
  ::fchmod(fd, 0644);
  ::close(fd);
  temporary_ = pattern;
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
  if (!synced || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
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
