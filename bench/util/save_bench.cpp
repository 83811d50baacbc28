// Time of one save through the shared save helper (begin, write, commit) over an existing file,
// in a folder below the temporary folder (or VELLUMORA_BENCH_DIR): BM_SaveOwnFile is the common
// save of the user's own file, whose temporary file is flushed and renamed over the old one;
// BM_SaveOthersFileInPlace (run as root, saving as the user nobody) a file that another user
// owns and lets everyone write, which is written in place after a flushed copy of its old bytes.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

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

void BM_SaveOthersFileInPlace(benchmark::State& state) {
  if (::geteuid() != 0) {
    state.SkipWithError("run as root, to save as another user");
    return;
  }
  const fs::path folder = BenchFolder();
  ::chmod(folder.c_str(), 0777);
  const std::string path = (folder / "others.vqs").string();
  const std::vector<char> bytes(static_cast<size_t>(state.range(0)), 'x');
  if (!SaveOnce(path, bytes) || ::chmod(path.c_str(), 0666) != 0 || ::seteuid(65534) != 0) {
    state.SkipWithError("the file could not be set up");
    return;
  }
  struct stat before {};
  ::stat(path.c_str(), &before);
  for (auto _ : state) {
    if (!SaveOnce(path, bytes)) {
      state.SkipWithError("a save failed");
      break;
    }
  }
  ::seteuid(0);
  struct stat after {};
  if (::stat(path.c_str(), &after) != 0 || after.st_ino != before.st_ino) {
    state.SkipWithError("the file was not written in place");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  fs::remove_all(folder);
}
BENCHMARK(BM_SaveOthersFileInPlace)->Arg(4 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
