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
// owner and its group. Where the temporary file cannot be given them (a user saving a file that
// another user owns, or whose group the user is not in) or cannot replace the old one (the user
// may write the file but not its folder; the temporary file is then made in the user's temporary
// folder), the old file is written in place instead, as OverwriteInPlace does: it keeps its
// owner, group, mode, links and extended attributes, and its old bytes come back should the
// writing fail part-way. A file saved for the first time gets the saver's owner and the
// permissions the user's umask allows.
//
// A file with several hard links is replaced by a renamed file, like any other, wherever its
// owner and mode can be kept: the rename is atomic, and a link made as a snapshot of the file
// keeps the old bytes.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file; false when the target is refused or no temporary file can be
  // made.
  bool Begin();
  // The temporary file, open for writing after Begin.
  Win32File& File() { return file_; }
  // Gives the temporary file the old one's owner, group and permissions, flushes it to the disk,
  // closes it and renames it over the target; or writes its bytes over the target in place.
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
  bool in_place_ = false;  // the bytes go over the old file instead of a rename
};

}  // namespace vellumora::util
