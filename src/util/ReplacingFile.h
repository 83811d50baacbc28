#pragma once

#include <string>

#include "util/SaveTarget.h"
#include "util/Win32File.h"

namespace vellumora::util {

// Saves a file without risking the old one: the bytes go to a temporary file beside the target,
// which replaces the target only when everything was written. Abandoned (the temporary file
// removed, the target untouched) unless Commit succeeds. The target is decided as
// DecideSaveTarget says: a link is saved through (unless it may not be followed), and a name
// that is not a regular file, or a read-only file, is refused. Every writer of the program saves
// through this class, so that they all decide and keep alike.
//
// The new file is the old one's in all but its bytes: it keeps the old file's permissions, its
// owner and its group. A process that may not give the file back to its owner (a user saving
// a file that another user owns, or whose group the user is not in) does not save it at all:
// Commit fails with kOwnerNotKept and the old file stays, rather than the file silently passing
// to the saver, which could leave its owner unable to save it again. A file saved for the first
// time gets the saver's owner and the permissions the user's umask allows.
class ReplacingFile {
 public:
  // Why Commit failed when the old file's owner or group could not be kept.
  static constexpr const char* kOwnerNotKept = "the file's owner or group could not be kept";

  explicit ReplacingFile(std::string target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file; false when the target is refused or its folder does not take
  // one.
  bool Begin();
  // The temporary file, open for writing after Begin.
  Win32File& File() { return file_; }
  // Gives the temporary file the old one's owner, group and permissions, flushes it to the disk,
  // closes it and renames it over the target.
  bool Commit();
  void Abandon();

  const std::string& Target() const { return target_; }
  // Why Begin or Commit failed, for messages that give the reason.
  std::string Error() const { return error_; }

 private:
  bool Fail(std::string reason);
  bool KeepOwnerAndMode();

  std::string target_;
  std::string destination_;  // the file that is really replaced or created
  std::string temporary_;
  std::string error_;
  SaveTarget decided_;  // with the replaced file's mode, owner and group
  Win32File file_;
};

}  // namespace vellumora::util
