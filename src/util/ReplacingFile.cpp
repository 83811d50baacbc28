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
  decided_ = DecideSaveTarget(target_);
  if (!decided_.Allowed()) return Fail(decided_.refusal);
  destination_ = decided_.path;
  // The replacement stays private to the saver until Commit gives it the old file's permissions
  // (an address list kept private stays private); a file that is new follows the user's umask.
  const unsigned permissions = decided_.replaces ? 0600 : 0666;
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryNameFor(destination_, entropy());
    // Written, given its owner and flushed through the descriptor it was made with, never
    // reopened by name: whoever else may write the folder cannot put a link in its place.
    if (file_.CreateNew(name, permissions)) {
      temporary_ = name;
      return true;
    }
    if (errno != EEXIST) return Fail(std::strerror(errno));
  }
  return Fail(std::strerror(EEXIST));
}

bool ReplacingFile::KeepOwnerAndMode() {
  if (!decided_.replaces) return true;
  const int fd = file_.Descriptor();
  struct stat made {};
  if (::fstat(fd, &made) != 0) return Fail(std::strerror(errno));
  constexpr uid_t kSameOwner = static_cast<uid_t>(-1);
  constexpr gid_t kSameGroup = static_cast<gid_t>(-1);
  const uid_t owner = made.st_uid == decided_.owner ? kSameOwner : decided_.owner;
  const gid_t group = made.st_gid == decided_.group ? kSameGroup : decided_.group;
  if ((owner != kSameOwner || group != kSameGroup) && ::fchown(fd, owner, group) != 0) {
    return Fail(errno == EPERM ? kOwnerNotKept : std::strerror(errno));
  }
  // After the owner, whose change clears the set-user and set-group bits.
  if (::fchmod(fd, decided_.mode) != 0) return Fail(std::strerror(errno));
  return true;
}

bool ReplacingFile::Commit() {
  if (!file_.IsOpen() || !KeepOwnerAndMode()) return false;
  if (::fsync(file_.Descriptor()) != 0) return Fail(std::strerror(errno));
  file_.Close();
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
