#pragma once

#include <cstdint>
#include <string>

#include "model/Base.h"
#include "model/ThumbnailRefresher.h"
#include "model/TraceSF.h"
#include "util/SaveReport.h"
#include "util/Win32File.h"

namespace vellumora::model {

// A Single project: one label text printed on every label place of the print range (".vqs").
struct BaseSingle : Base {
  // The label text of a new project: a sample sender address.
  static constexpr const char* kSampleText =
      "From:\nVellumora Label Works\n27 Mill Lane, Riverside\nLN4 7QT, United Kingdom";

  TraceSF trace;
  char reserved_single[kReservedBytes] = {};
  std::string text;  // the label's lines
  std::string path;  // the project file; empty until saved or opened

  BaseSingle() { Reset(); }
  // Defaults everywhere, the sample text, no path.
  void Reset();

  // Reads the file into the project. The file's version is reported even when the open fails
  // (0 for an unknown version; 1 or 2 for the old layouts, which the old-version import reads).
  // The project changes only when the whole file was read; then the path is stored and the
  // image thumbnails are refreshed. A label text above kMaxTextBytes fails the open.
  bool Open(const std::string& path, int32_t* version, ThumbnailRefresher* thumbnails);
  // Writes the project in the current version; on success the path is stored. A failed save
  // (a label text above kMaxTextBytes among the causes) leaves any old file at the path
  // untouched.
  // A report, when given, follows the temporary file and learns why a save failed.
  bool SaveAs(const std::string& path, util::SaveReport* report = nullptr);
  // SaveAs to the stored path; false when there is none.
  bool Save();
  // The print range and the reserved text.
  bool TransferBody(util::Win32File& file, util::TransferDirection direction, int32_t version);

  bool operator==(const BaseSingle&) const = default;
};

}  // namespace vellumora::model
