#pragma once

// Points TMPDIR (the system's temporary folder, where a print makes its document) at a fresh
// folder while alive, for this process and the programs it starts, so a test can tell whether a
// run left anything there.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace vellumora::testing {

class ScopedTemporaryFolder {
 public:
  // name: the folder's own name, when it matters (one that is not UTF-8, say).
  explicit ScopedTemporaryFolder(const std::string& name = {})
      : path_(name.empty() ? folder_.path() : folder_.path() / name) {
    std::filesystem::create_directories(path_);
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", path_.c_str(), 1);
  }
  ~ScopedTemporaryFolder() {
    if (old_)
      setenv("TMPDIR", old_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
  ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;

  bool Empty() const { return std::filesystem::is_empty(path_); }

 private:
  TempDir folder_;
  std::filesystem::path path_;
  std::optional<std::string> old_;
};

}  // namespace vellumora::testing
