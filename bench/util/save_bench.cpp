// Time of one save through the shared save helper (begin, write, commit) over an existing file
// of the user's own, in a folder below the temporary folder (or VELLUMORA_BENCH_DIR): the
// common save, whose temporary file is flushed and renamed over the old one.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "util/ReplacingFile.h"

namespace {

namespace fs = std::filesystem;
using vellumora::util::ReplacingFile;

fs::path BenchFolder() {
  const char* chosen = std::getenv("VELLUMORA_BENCH_DIR");
  fs::path folder = chosen != nullptr ? fs::path(chosen) : fs::temp_directory_path();
  folder /= "vellumora-save-bench";
  fs::create_directories(folder);
  return folder;
}

bool SaveOnce(const std::string& path, const std::vector<char>& bytes) {
  ReplacingFile file(path);
  return file.Begin() && file.File().Write(bytes.data(), static_cast<int32_t>(bytes.size())) &&
         file.Commit();
}

void BM_SaveOwnFile(benchmark::State& state) {
  const fs::path folder = BenchFolder();
  const std::string path = (folder / "own.vqs").string();
  const std::vector<char> bytes(static_cast<size_t>(state.range(0)), 'x');
  if (!SaveOnce(path, bytes)) {
    state.SkipWithError("the first save failed");
    return;
  }
  for (auto _ : state) {
    if (!SaveOnce(path, bytes)) {
      state.SkipWithError("a save failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  fs::remove_all(folder);
}
BENCHMARK(BM_SaveOwnFile)->Arg(4 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
