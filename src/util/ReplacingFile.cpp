#include "util/ReplacingFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "util/InPlaceSave.h"

namespace vellumora::util {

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
  in_place_ = false;
  decided_ = DecideSaveTarget(target_);
  if (!decided_.Allowed()) return Fail(decided_.refusal);
  destination_ = decided_.path;
  // The replacement stays private to the saver until Commit gives it the old file's permissions
  // (an address list kept private stays private); a file that is new follows the user's umask.
  // Only a file that exists can be written in place when its folder takes no new name.
  const unsigned permissions = decided_.replaces ? 0600 : 0666;
  if (!CreateSaveFile(destination_, ".tmp-", permissions, &file_,
                      decided_.replaces ? &in_place_ : nullptr)) {
    return Fail(std::strerror(errno));
  }
  temporary_ = file_.Name().Str();
  return true;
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
    // Only root may give a file away (EINVAL: to an owner this user namespace does not know):
    // the old file keeps them by taking the bytes itself.
    if (errno != EPERM && errno != EINVAL) return Fail(std::strerror(errno));
    in_place_ = true;
    return true;
  }
  // After the owner, whose change clears the set-user and set-group bits.
  if (::fchmod(fd, decided_.mode) != 0) return Fail(std::strerror(errno));
  return true;
}

bool ReplacingFile::Commit() {
  if (!file_.IsOpen()) return false;
  if (!in_place_ && !KeepOwnerAndMode()) return false;
  if (in_place_) {
    const StopSignalsHeld held;
    std::string why;
    if (!OverwriteInPlace(destination_, file_.Descriptor(), &why)) return Fail(why);
    Abandon();
    return true;
  }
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
