// Built once with each image harness: feeds it every file of the given folders and fails unless
// each file decodes every frame the harness asks for. A seed stopped before its decoder gives
// the search nothing to start from. A seed whose name begins with "refused_" is one the
// decoder must refuse (a picture made to cost more work than it may take): it fails unless no
// frame decodes, with a reason, within kMostRefusalSeconds of processor time.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz_px_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// A refusal takes well under a second in the instrumented build; this leaves a busy machine
// room and still tells a refusal from a search that ran its course.
constexpr double kMostRefusalSeconds = 20;

double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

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
    const double start = ProcessorSeconds();
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    const double seconds = ProcessorSeconds() - start;
    const vellumora::imagelib::FuzzDecodeOutcome& outcome = vellumora::imagelib::LastFuzzDecode();
    const char* error = outcome.first_error.empty() ? "(no message)" : outcome.first_error.c_str();
    bool ok = false;
    if (path.filename().string().starts_with("refused_")) {
      ok = outcome.decoded == 0 && !outcome.first_error.empty() && seconds <= kMostRefusalSeconds;
      std::printf("%s %s: %d of %d frames decoded, refused with %s in %.2f s\n",
                  ok ? "ok    " : "FAILED", path.filename().c_str(), outcome.decoded,
                  outcome.frames, error, seconds);
    } else {
      ok = outcome.decoded == outcome.frames;
      std::printf("%s %s: %d of %d frames decoded%s%s\n", ok ? "ok    " : "FAILED",
                  path.filename().c_str(), outcome.decoded, outcome.frames,
                  ok ? "" : ", first failure: ", ok ? "" : error);
    }
    if (!ok) ++failed;
  }
  std::printf("%zu seeds, %d not as expected\n", paths.size(), failed);
  // The leak check at exit ends the process without flushing.
  std::fflush(stdout);
  return !paths.empty() && failed == 0 ? 0 : 1;
}
