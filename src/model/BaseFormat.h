#pragma once

#include <cstdint>
#include <string>

#include "model/Base.h"
#include "model/FormatRowArray.h"
#include "model/ThumbnailRefresher.h"
#include "model/TraceSF.h"
#include "util/SaveReport.h"
#include "util/Win32File.h"

namespace vellumora::model {

// A Format project: every label's text generated from a grid of cells (".vqf").
struct BaseFormat : Base {
  TraceSF trace;
  FormatRowArray rows;
  char reserved_format[kReservedBytes] = {};
  std::string path;  // the project file; empty until saved or opened

  BaseFormat() { Reset(); }
  // Defaults everywhere, an empty grid, no path.
  void Reset();
  // Empties the path and deletes every row.
  void ClearGrid();

  // Reads the file into the project; the file's version is reported even when the open fails.
  // The project changes only when the whole file was read; then the path is stored and the
  // image thumbnails are refreshed.
  bool Open(const std::string& path, int32_t* version, ThumbnailRefresher* thumbnails);
  // Writes the project in the current version; on success the path is stored. A failed save
  // leaves any old file at the path untouched.
  // A report, when given, follows the temporary file and learns why a save failed.
  bool SaveAs(const std::string& path, util::SaveReport* report = nullptr);
  bool Save();
  // The print range, the grid and the reserved text.
  bool TransferBody(util::Win32File& file, util::TransferDirection direction, int32_t version);

  bool operator==(const BaseFormat&) const = default;
};

}  // namespace vellumora::model
