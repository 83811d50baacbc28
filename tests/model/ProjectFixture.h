#pragma once

// Helpers for the project file tests: a temporary folder with file paths, whole-file bytes, a
// recording thumbnail refresher, and a guard that makes writes beyond a size fail.

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/ThumbnailRefresher.h"
#include "support/TempDir.h"

namespace vellumora::model::testing {

struct ThumbnailCall {
  int32_t kind, index, tile_row, tile_column;
  bool operator==(const ThumbnailCall&) const = default;
};

class RecordingThumbnails : public ThumbnailRefresher {
 public:
  void RefreshThumbnail(int32_t kind, int32_t index, int32_t tile_row,
                        int32_t tile_column) override {
    calls.push_back({kind, index, tile_row, tile_column});
  }
  std::vector<ThumbnailCall> calls;
};

// While alive, a write that would make any file larger than the limit fails (EFBIG) instead
// of killing the process: the way to make a save fail half-way through.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previous_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previous_handler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previous_handler_ = SIG_DFL;
};

// Names of the files in a folder (to see that no temporary file is left behind).
inline std::vector<std::string> FilesIn(const vellumora::testing::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vellumora::model::testing
