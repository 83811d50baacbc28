#pragma once

#include <string>

#include "util/Win32File.h"

namespace vellumora::util {

// Saves a file without risking the old one: the bytes go to a temporary file beside the target,
// which replaces the target only when everything was written. Abandoned (the temporary file
// removed, the target untouched) unless Commit succeeds.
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
  Win32File file_;
};

}  // namespace vellumora::util
