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
  ScopedTemporaryFolder() {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", folder_.path().c_str(), 1);
  }
  ~ScopedTemporaryFolder() {
    if (old_)
      setenv("TMPDIR", old_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
  ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;

  bool Empty() const { return std::filesystem::is_empty(folder_.path()); }

 private:
  TempDir folder_;
  std::optional<std::string> old_;
};

}  // namespace vellumora::testing
