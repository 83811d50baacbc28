#pragma once

#include <string>
#include <vector>

#include "tools/resaver/ResaveOptions.h"

namespace vellumora::tools {

// The files a run would re-save and the info line that counts them.
struct ResaveScanResult {
  // Paths relative to the source folder ("a.gif", "sub/b.gif"), grouped by extension in the
  // order of the extension list; within one extension a folder's own files come before those
  // of its sub-folders, depth first, each folder's entries in name order.
  std::vector<std::string> files;
  // "gif=3, jpg=2"; "No image file is specified" when nothing was found; empty when there was
  // nothing to look for (no folder, or no type checked).
  std::string summary;
};

inline constexpr const char* kNoImageFile = "No image file is specified";

// Looks through the source folder for files of the checked types. Extensions are matched
// without regard to case; links and anything but regular files and folders are passed over.
ResaveScanResult ScanSource(const std::string& source_folder, const ResaveOptions& options);

}  // namespace vellumora::tools
