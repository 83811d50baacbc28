#pragma once

#include <string>

#include "util/Win32File.h"

namespace vellumora::util {

// Saves a file without risking the old one: the bytes go to a temporary file beside the target,
// which replaces the target only when everything was written. Abandoned (the temporary file
// removed, the target untouched) unless Commit succeeds. The new file keeps the permissions of
// the file it replaces; a file saved for the first time gets those the user's umask allows.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file; false when the target's folder does not take one.
  bool Begin();
  // The temporary file, open for writing after Begin.
  Win32File& File() { return file_; }
  // Flushes and closes the temporary file and renames it over the target.
  bool Commit();
  void Abandon();

  const std::string& Target() const { return target_; }

 private:
  std::string target_;
  std::string temporary_;
  int kept_mode_ = -1;  // the replaced file's permissions; -1 for a new file
  Win32File file_;
};

}  // namespace vellumora::util
