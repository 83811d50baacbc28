/*
 * Resets, opens, saves and exports a Multiple project. Its file holds the shared Base part, the
 * print range, the reserved bytes and the current record, followed by the record list; a record
 * data file holds the list alone. Open builds a fresh project, fills it, and moves it in only on
 * success, so a failed open leaves the project as it was. Saves go through WriteFileReplacing and
 * write only the list when records_only is set.
 */
#include "model/BaseMultiple.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/PrintRange.h"
#include "model/ProjectFileIo.h"
#include "model/ProjectKind.h"
#include "util/AllocationFailure.h"
#include "util/FieldTransfer.h"

namespace vellumora::model {

void BaseMultiple::Reset() {
  ResetBase(kTagMultiple);
  std::fill(std::begin(reserved_multiple), std::end(reserved_multiple), '\0');
  current_record = -1;
  records.Clear();
  trace = TraceM();
  path.clear();
  records_only = false;
}

bool BaseMultiple::TransferBody(util::Win32File& file, util::TransferDirection direction,
                                int32_t version) {
  return trace.Transfer(file, direction, version) &&
         util::TransferBytes(file, reserved_multiple, kReservedBytes, direction) &&
         util::TransferInt32(file, current_record, direction);
}

bool BaseMultiple::Open(const std::string& open_path, bool open_records_only, int32_t* version,
                        ThumbnailRefresher* thumbnails) {
  *version = 0;
  BaseMultiple loaded;
  // An allocation failure during the read counts as a failed open and does not escape.
  const bool read = util::FalseOnAllocationFailure([&] {
    util::Win32File file;
    if (!file.Open(open_path, false)) return false;
    if (open_records_only) {
      // A record data file holds the list alone: everything else stays as it is.
      static_cast<Base&>(loaded) = *this;
      std::memcpy(loaded.reserved_multiple, reserved_multiple, kReservedBytes);
      loaded.current_record = current_record;
      loaded.trace = trace;
    } else if (!loaded.Base::Read(file, kTagMultiple, version) ||
               !loaded.TransferBody(file, util::TransferDirection::kRead, *version)) {
      return false;
    }
    // Both kinds of file end with the record list.
    return loaded.records.Read(file);
  });
  if (!read) return false;
  // A stored index from the file may lie outside the list that was actually read.
  loaded.ClampCurrentRecord();
  loaded.path = open_path;
  loaded.records_only = open_records_only;
  *this = std::move(loaded);
  SaveImageThumbnails(kProjectMultiple, thumbnails);
  return true;
}

void BaseMultiple::ClampCurrentRecord() {
  if (current_record < 0) current_record = 0;
  // With no records the first step gives 0 and this step gives -1. With 3 records, an index of 5
  // becomes 2.
  if (current_record >= records.Count()) current_record = records.Count() - 1;
}

bool BaseMultiple::SaveAs(const std::string& save_path, util::SaveReport* report) {
  bool written = WriteFileReplacing(
      save_path,
      [this](util::Win32File& file) {
        if (!records_only &&
            (!Base::Write(file) ||
             !TransferBody(file, util::TransferDirection::kWrite, kFileVersionCurrent))) {
          return false;
        }
        // A records-only project skips the header and body, so its file holds the list alone.
        return records.Write(file);
      },
      report);
  if (written) path = save_path;
  return written;
}

bool BaseMultiple::Save() { return !path.empty() && SaveAs(path); }

bool BaseMultiple::ExportRecords(const std::string& export_path) const {
  // A records-only project may export over its own file, since that file holds only the list.
  if (!records_only && SameFilePath(export_path, path)) return false;
  return WriteFileReplacing(export_path,
                            [this](util::Win32File& file) { return records.Write(file); });
}

void BaseMultiple::CopyFrom(const BaseMultiple& other) {
  if (&other == this) return;
  path.clear();
  records.Clear();
  static_cast<Base&>(*this) = other;
  trace = other.trace;
  current_record = other.current_record;
  // Records are rebuilt one by one through Append rather than copied whole, so each text goes
  // through Append.
  for (const std::string& text : other.records) records.Append(text);
  path = other.path;
  records_only = other.records_only;
}

int32_t FirstPrintPlaceMultiple(const BaseMultiple& project, int32_t columns) {
  return FirstPrintPlace(project.trace, columns);
}

}  // namespace vellumora::model
