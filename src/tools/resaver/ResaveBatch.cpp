/*
 * Re-saves a list of image files one at a time and counts the results. RunBatch walks the job's
 * files in order and hands each to ResaveOne, which turns any exception into a failed outcome.
 * Each file is read whole, decoded by its extension, given a name from a per-folder counter
 * checked through ResaveNames, tested against the size window, and then copied or re-encoded. One
 * ResaveRunState lives for the whole run and carries the counters and written names from file to
 * file. The remaining helpers turn the final tally into display text.
 */
#include "tools/resaver/ResaveBatch.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "controls/FileNames.h"
#include "imagelib/PxImage.h"
#include "tools/resaver/ResavePaths.h"
#include "util/BmpCheck.h"
#include "util/Dib.h"
#include "util/Paths.h"

namespace vellumora::tools {
namespace {

// Zero-pads to at least four digits: index 7 gives "0007", while 12345 stays "12345".
std::string IndexName(int64_t index) {
  char text[32];
  std::snprintf(text, sizeof text, "%04lld", static_cast<long long>(index));
  return text;
}

// A file already of the saving type is copied as it is, except a BMP that the label loaders do
// not take byte for byte: one with a later header is written as they rewrite it, pixel for
// pixel; one they cannot take at all (compressed rows) is written anew from its decoded image.
bool SaveInType(const std::vector<uint8_t>& bytes, imagelib::ImageFormat source_format,
                imagelib::PxImage& image, imagelib::ImageFormat format,
                const std::string& destination) {
  // A different saving type always goes through decoding and encoding.
  if (source_format != format) return image.SaveFile(destination, format);
  // A same-type file that is not a BMP, or a BMP that passes IsPlainBmp, is copied byte for byte.
  if (format != imagelib::ImageFormat::kBmp || util::IsPlainBmp(bytes.data(), bytes.size()))
    return WriteFileReplacing(destination, bytes.data(), bytes.size());
  util::Dib rewritten;
  // If Dib cannot load the bytes, the decoded image is encoded anew instead.
  if (!rewritten.LoadBytes(bytes.data(), bytes.size())) return image.SaveFile(destination, format);
  const util::MemBlock& block = rewritten.Block();
  return WriteFileReplacing(destination, block.Data(), static_cast<size_t>(block.Size()));
}

ResaveOutcome ResaveOneUnguarded(const std::string& source_folder, const ResaveRule& rule,
                                 const std::string& relative_path, const std::string& saving_folder,
                                 ResaveRunState& run) {
  ResaveOutcome outcome;
  const imagelib::ImageFormat source_format =
      imagelib::ImageFormatFromExtension(controls::FileExtensionOf(relative_path));
  const std::optional<std::vector<uint8_t>> bytes =
      ReadWholeFile(source_folder + "/" + relative_path, kMaxSourceFileBytes);
  // An unreadable or undecodable file returns the default outcome: kFailed, with no name and no
  // size.
  if (!bytes) return outcome;
  imagelib::PxImage image(bytes->data(), bytes->size(), source_format);
  if (!image.IsValid()) return outcome;

  // With add_sub_folder, "sub/a.png" keeps "sub/"; group_by_size then appends "640x480/", giving
  // "sub/640x480/".
  std::string folder = rule.add_sub_folder ? util::FolderOfPath(relative_path) : std::string();
  if (!folder.empty()) folder += '/';
  outcome.size_text = std::to_string(image.Width()) + "x" + std::to_string(image.Height());
  if (rule.group_by_size) folder += outcome.size_text + "/";

  FolderCounters& counters = run.counters;
  const auto counter = counters.find(folder);
  // The count of files already saved in this folder sets the number. With start_index 1 and two
  // saved, the next name is "0003".
  const int32_t saved_there = counter != counters.end() ? counter->second : 0;
  // The sum is taken in int64_t, so start_index plus the count cannot overflow int32_t.
  outcome.saving_name =
      run.names.FreeName(folder +
                         (rule.as_index ? IndexName(int64_t{rule.start_index} + saved_there)
                                        : FileTitleOf(relative_path)) +
                         "." + rule.extension);

  // The name and size are worked out before this check, so an ignored row still shows both. Only a
  // successful save marks the name as written.
  if (image.Width() < rule.min_width || image.Height() < rule.min_height ||
      image.Width() > rule.max_width || image.Height() > rule.max_height) {
    outcome.result = ResaveOutcome::kIgnored;
    return outcome;
  }
  // The folder is created only the first time it is met, and only when sub-folders apply. The
  // entry is added before the save, so later files do not try to create the folder again.
  if (counter == counters.end()) {
    if (rule.add_sub_folder || rule.group_by_size) util::CreateDirectoryPath(saving_folder, folder);
    counters.emplace(folder, 0);
  }
  if (SaveInType(*bytes, source_format, image, rule.format,
                 saving_folder + "/" + outcome.saving_name)) {
    // The counter advances only on success, so a failed file leaves no gap in the numbering.
    ++counters[folder];
    run.names.MarkWritten(outcome.saving_name);
    outcome.result = ResaveOutcome::kOk;
  }
  return outcome;
}

}  // namespace

const char* ResultText(int32_t result) {
  switch (result) {
    case ResaveOutcome::kOk:
      return "OK";
    case ResaveOutcome::kIgnored:
      return "ignored";
    default:
      return "failed";
  }
}

ResaveOutcome ResaveOne(const std::string& source_folder, const ResaveRule& rule,
                        const std::string& relative_path, const std::string& saving_folder,
                        ResaveRunState& run) {
  try {
    return ResaveOneUnguarded(source_folder, rule, relative_path, saving_folder, run);
  } catch (...) {
    // A default ResaveOutcome is kFailed.
    return ResaveOutcome{};
  }
}

// stop is checked before each file, so a file already started is always finished. done counts the
// files handled, which is also each report's row.
ResaveTally RunBatch(const ResaveJob& job, const std::atomic<bool>& stop,
                     const ResaveRowReport& report) {
  ResaveTally tally;
  tally.files = static_cast<int32_t>(job.files.size());
  ResaveRunState run(job.saving_folder);
  for (; tally.done < tally.files && !stop.load(); ++tally.done) {
    const ResaveOutcome outcome =
        ResaveOne(job.source_folder, job.rule, job.files[tally.done], job.saving_folder, run);
    switch (outcome.result) {
      case ResaveOutcome::kOk:
        ++tally.ok;
        break;
      case ResaveOutcome::kIgnored:
        ++tally.ignored;
        break;
      default:
        ++tally.failed;
        break;
    }
    if (report) report(tally.done, outcome);
  }
  return tally;
}

std::string ResaveSummary(const ResaveTally& tally) {
  char text[160];
  std::snprintf(text, sizeof text, "%d files,\n%d OK, %d faield, %d ignored", tally.files, tally.ok,
                tally.failed, tally.ignored);
  std::string summary = text;
  // Example: with 10 files and 3 done, the summary gains ", 7 stopped".
  if (tally.Stopped()) {
    std::snprintf(text, sizeof text, ", %d stopped", tally.files - tally.done);
    summary += text;
  }
  return summary;
}

std::string InfoLineAfterRun(const std::string& before, const std::string& summary) {
  std::string one_line = summary;
  // Line breaks in the summary become spaces so it fits on the info line.
  std::replace(one_line.begin(), one_line.end(), '\n', ' ');
  return before + " (" + one_line + ")";
}

std::string FinishedMessage(const std::string& summary) { return "Saving " + summary + ".\n"; }

}  // namespace vellumora::tools
