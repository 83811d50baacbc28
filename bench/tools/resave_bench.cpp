// Runs one batch of the image re-saver over SOURCE into TARGET, with the code the dialog's
// worker runs: every image type, sub-folders included, "As index" names, no size groups, no
// clearing. Prints the files done, the results and the seconds taken (scan excluded).
//
//   resave_bench SOURCE TARGET (bmp|gif)
//
// Exit 0 when the batch ran, 1 on a usage error or a refused target.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

#include "tools/resaver/ResaveBatch.h"
#include "tools/resaver/ResaveOptions.h"
#include "tools/resaver/ResaveScan.h"
#include "tools/resaver/ResaveStartCheck.h"

namespace {

using namespace vellumora::tools;

int Usage() {
  std::fprintf(stderr, "usage: resave_bench SOURCE TARGET (bmp|gif)\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string source = argv[1];
  const std::string target = argv[2];
  const std::string type = argv[3];
  if (type != "bmp" && type != "gif") return Usage();

  ResaveOptions options;
  options.type_png = options.type_wmf = options.type_j2k = options.type_wbmp = true;
  options.include_sub_folders = true;
  options.naming = ResaveOptions::kAsIndex;
  options.group_by_size = false;
  options.clear_target = false;
  options.add_source_folder = false;
  options.add_sub_folder = false;
  options.start_index = 1;
  options.max_width = options.max_height = -1;
  options.saving_type = type == "gif" ? ResaveOptions::kSaveGif : ResaveOptions::kSaveBmp;

  const ResaveScanResult scan = ScanSource(source, options);
  const std::string refusal = CheckResaveStart(source, target, scan.files.size());
  if (!refusal.empty()) {
    std::fprintf(stderr, "%s", refusal.c_str());
    return 1;
  }
  std::printf("%s\n", scan.summary.c_str());

  ResaveJob job{source, SavingFolder(source, target, false), RuleFromOptions(options), scan.files};
  std::atomic<bool> stop{false};
  const auto start = std::chrono::steady_clock::now();
  const ResaveTally tally = RunBatch(job, stop, nullptr);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("files done: %d\n", tally.done);
  std::printf("OK: %d, failed: %d, ignored: %d\n", tally.ok, tally.failed, tally.ignored);
  std::printf("seconds: %.3f\n", seconds);
  std::printf("images per second: %.1f\n", seconds > 0 ? tally.done / seconds : 0.0);
  return 0;
}
