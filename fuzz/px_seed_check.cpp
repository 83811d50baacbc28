// Built once with each image harness: feeds it every file of the given folders and fails unless
// each file decodes every frame the harness asks for. A seed that stops before its decoder
// gives the search nothing to start from.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_px_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> paths;
  for (int i = 1; i < argc; ++i) {
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[i])) {
      if (entry.is_regular_file()) paths.push_back(entry.path());
    }
  }
  std::sort(paths.begin(), paths.end());
  int failed = 0;
  for (const fs::path& path : paths) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    const vellumora::imagelib::FuzzDecodeOutcome& outcome = vellumora::imagelib::LastFuzzDecode();
    const bool ok = outcome.decoded == outcome.frames;
    std::printf(
        "%s %s: %d of %d frames decoded%s%s\n", ok ? "ok    " : "FAILED", path.filename().c_str(),
        outcome.decoded, outcome.frames, ok ? "" : ", first failure: ",
        ok ? "" : (outcome.first_error.empty() ? "(no message)" : outcome.first_error.c_str()));
    if (!ok) ++failed;
  }
  std::printf("%zu seeds, %d not decoded\n", paths.size(), failed);
  // The leak check at exit ends the process without flushing.
  std::fflush(stdout);
  return !paths.empty() && failed == 0 ? 0 : 1;
}
