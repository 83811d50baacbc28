#pragma once

#include <cstdint>
#include <string>

#include "model/Base.h"
#include "model/RecordArray.h"
#include "model/ThumbnailRefresher.h"
#include "model/TraceM.h"
#include "util/SaveReport.h"
#include "util/Win32File.h"

namespace vellumora::model {

// A Multiple project: one label per record of its record list (".vqm"). The list alone can be
// kept in a record data file (".vqmd"); a project opened from one is "records only" and saves
// back to a record data file.
struct BaseMultiple : Base {
  char reserved_multiple[kReservedBytes] = {};
  int32_t current_record = -1;  // the record the page shows; -1 when there are none
  RecordArray records;
  TraceM trace;
  std::string path;           // the file last opened or saved
  bool records_only = false;  // that file is a record data file

  BaseMultiple() { Reset(); }
  // Defaults everywhere, no records, no path.
  void Reset();

  // Reads a project file, or with records_only a record data file, which replaces only the
  // record list. The file's version is reported (0 for a record data file or an unknown
  // version; 1 or 2 for the old layouts). The project changes only when the whole file was
  // read; then the current record is brought into the list, the path and flag are stored and
  // the image thumbnails are refreshed.
  bool Open(const std::string& path, bool records_only, int32_t* version,
            ThumbnailRefresher* thumbnails);
  // Writes the project (a records-only project as a record data file); on success the path is
  // stored. A failed save leaves any old file at the path untouched.
  // A report, when given, follows the temporary file and learns why a save failed.
  bool SaveAs(const std::string& path, util::SaveReport* report = nullptr);
  bool Save();
  // Writes the record list alone to another file. Refused when the project came from a
  // project file and the target is that file (the project would be lost); the project's path
  // and flag do not change.
  bool ExportRecords(const std::string& path) const;
  // Becomes a copy of the other project (record texts without carriage returns).
  void CopyFrom(const BaseMultiple& other);
  // Brings the current record into the list: 0..count - 1, or -1 when there are no records.
  void ClampCurrentRecord();
  // The print range, the reserved text and the current record.
  bool TransferBody(util::Win32File& file, util::TransferDirection direction, int32_t version);

  bool operator==(const BaseMultiple&) const = default;
};

// The first label place to print of a Multiple project on a sheet of that many columns.
int32_t FirstPrintPlaceMultiple(const BaseMultiple& project, int32_t columns);

}  // namespace vellumora::model
