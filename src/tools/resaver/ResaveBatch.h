#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/resaver/ResaveNames.h"
#include "tools/resaver/ResaveOptions.h"

namespace vellumora::tools {

// One file's result as the list shows it.
struct ResaveOutcome {
  static constexpr int32_t kOk = 1;
  static constexpr int32_t kFailed = 0;
  static constexpr int32_t kIgnored = -1;

  int32_t result = kFailed;
  std::string saving_name;  // relative to the saving folder ("640x480/0001.bmp")
  std::string size_text;    // "640x480"
};

// The list's text for a result: "OK", "failed" or "ignored".
const char* ResultText(int32_t result);

// Files saved so far into each folder below the saving folder ("" for the saving folder
// itself, "sub/640x480/" below it), for the numbering; folders are told apart with case.
using FolderCounters = std::map<std::string, int32_t>;

// What one run carries from file to file: the numbering and the names it has written.
struct ResaveRunState {
  explicit ResaveRunState(const std::string& saving_folder) : names(saving_folder) {}
  FolderCounters counters;
  ResaveNames names;
};

// Source files larger than this are not read.
inline constexpr uint64_t kMaxSourceFileBytes = uint64_t{256} << 20;

// Re-saves one file of the source folder (its path relative to it) into the saving folder:
// reads it whole, decodes it as the type its extension names, checks the size window, names
// it, and copies it unchanged when it already has the saving type or encodes it otherwise. A BMP
// is copied only when the label loaders take it as it stands; otherwise it is written in the
// form they take. A name the run has written already is not taken again: the file gets a free
// one (ResaveNames::FreeName), which the outcome shows.
// Nothing it calls escapes: any failure is kFailed.
ResaveOutcome ResaveOne(const std::string& source_folder, const ResaveRule& rule,
                        const std::string& relative_path, const std::string& saving_folder,
                        ResaveRunState& run);

struct ResaveJob {
  std::string source_folder;
  std::string saving_folder;
  ResaveRule rule;
  std::vector<std::string> files;  // relative to the source folder
};

struct ResaveTally {
  int32_t files = 0;
  int32_t ok = 0;
  int32_t failed = 0;
  int32_t ignored = 0;
  int32_t done = 0;  // files handled before the loop ended
  bool Stopped() const { return done < files; }
};

// Runs the files in order until all are done or `stop` is set (the file in progress is
// finished first), reporting each result with its row as it comes.
using ResaveRowReport = std::function<void(int32_t row, const ResaveOutcome& outcome)>;
ResaveTally RunBatch(const ResaveJob& job, const std::atomic<bool>& stop,
                     const ResaveRowReport& report);

// "10 files,\n3 OK, 0 faield, 0 ignored, 7 stopped".
std::string ResaveSummary(const ResaveTally& tally);
// The info line after a run: its text before, then the summary in parentheses on one line.
std::string InfoLineAfterRun(const std::string& before, const std::string& summary);
// The message at the end of a run.
std::string FinishedMessage(const std::string& summary);

}  // namespace vellumora::tools
