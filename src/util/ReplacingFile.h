#pragma once

#include <string>

#include "util/Win32File.h"

namespace vellumora::util {

// Saves a file without risking the old one: the bytes go to a temporary file beside the target,
// which replaces the target only when everything was written. Abandoned (the temporary file
// removed, the target untouched) unless Commit succeeds. The new file keeps the permissions of
// the file it replaces; a file saved for the first time gets those the user's umask allows.
// The target is decided as DecideSaveTarget says: a link is saved through, and a name that is
// not a regular file, or a read-only file, is refused.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file; false when the target is refused or its folder does not take
  // one.
  bool Begin();
  // The temporary file, open for writing after Begin.
  Win32File& File() { return file_; }
  // Flushes and closes the temporary file and renames it over the target.
  bool Commit();
  void Abandon();

  const std::string& Target() const { return target_; }
  // Why Begin or Commit failed, for messages that give the reason.
  std::string Error() const { return error_; }

 private:
  bool Fail(std::string reason);

  std::string target_;
  std::string destination_;  // the file that is really replaced or created
  std::string temporary_;
  std::string error_;
  int kept_mode_ = -1;  // the replaced file's permissions; -1 for a new file
  Win32File file_;
};

}  // namespace vellumora::util
