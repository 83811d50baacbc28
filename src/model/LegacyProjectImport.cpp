#include "model/LegacyProjectImport.h"

#include <algorithm>
#include <utility>

#include "model/LegacyBytes.h"
#include "model/LegacyImage.h"
#include "model/ProjectKind.h"
#include "model/RecordArray.h"
#include "util/AllocationFailure.h"
#include "util/FixedText.h"
#include "util/Win32File.h"

namespace vellumora::model {
namespace {

bool KnownVersion(int32_t version) { return version == 1 || version == 2; }

// Reads the old file's head as the kind's image; a Single or Format file larger than its kind
// can be is refused before anything of it is read. The file stands after the head, where a
// Multiple file's record list begins.
bool ReadHead(util::Win32File& file, int32_t version, int32_t project_kind, LegacyImage* image) {
  const int64_t head = LegacyHeadBytes(version, project_kind);
  if (project_kind != kProjectMultiple && file.BytesRemaining() > head) return false;
  LegacyBytes in;
  return in.Read(file, head) && ReadLegacyImage(in, version, project_kind, image);
}

// Reads a Single or Format file as the kind's image.
bool Load(const std::string& path, int32_t version, int32_t project_kind, LegacyImage* image) {
  return util::FalseOnAllocationFailure([&] {
    util::Win32File file;
    return KnownVersion(version) && file.Open(path, false) &&
           ReadHead(file, version, project_kind, image);
  });
}

// Reads a Multiple file's head (a record data file has none) and its record list, which is
// laid out as in the current files and read by the same reader.
bool LoadMultiple(const std::string& path, bool record_data_file, int32_t version,
                  LegacyImage* image, RecordArray* records) {
  return util::FalseOnAllocationFailure([&] {
    util::Win32File file;
    return KnownVersion(version) && file.Open(path, false) &&
           (record_data_file || ReadHead(file, version, kProjectMultiple, image)) &&
           records->Read(file);
  });
}

// The start of the print range, shared by both kinds of range.
template <typename TraceRecord>
TraceRecord ConvertStart(const LegacyRange& range) {
  TraceRecord trace;
  std::fill(std::begin(trace.reserved), std::end(trace.reserved), 0);
  std::fill(std::begin(trace.reserved_text), std::end(trace.reserved_text), '\0');
  util::CopyFixedTextCut(trace.tag, Trace::kName);
  trace.start_by_place = range.start_by_place;
  trace.start_row = range.start_row;
  trace.start_column = range.start_column;
  trace.start_place = range.start_place;
  return trace;
}

TraceSF ConvertCounts(const LegacyRange& range) {
  TraceSF trace = ConvertStart<TraceSF>(range);
  trace.count_kind = range.count_kind;
  trace.page_count = range.page_count;
  trace.row_count = range.row_count;
  trace.label_count = range.label_count;
  return trace;
}

}  // namespace

bool ImportOldSingleProject(const std::string& path, int32_t version, BaseSingle& project) {
  LegacyImage image;
  if (!Load(path, version, kProjectSingle, &image)) return false;
  BaseSingle result;
  ConvertLegacyCommon(image, result);
  result.trace = ConvertCounts(image.range);
  result.text = std::move(image.text);
  result.path = path;
  project = std::move(result);
  return true;
}

bool ImportOldMultipleProject(const std::string& path, bool record_data_file, int32_t version,
                              BaseMultiple& project) {
  LegacyImage image;
  RecordArray stored;
  if (!LoadMultiple(path, record_data_file, version, &image, &stored)) return false;
  stored.RemoveCarriageReturns();
  if (record_data_file) {
    project.path = path;
    project.records = std::move(stored);
    project.ClampCurrentRecord();
    project.records_only = true;
    return true;
  }
  BaseMultiple result;
  ConvertLegacyCommon(image, result);
  result.trace = ConvertStart<TraceM>(image.range);
  result.trace.first_record = image.range.first_record;
  result.trace.last_record = image.range.last_record;
  result.path = path;
  result.records_only = false;
  result.records = std::move(stored);
  result.current_record = image.current_record;
  result.ClampCurrentRecord();
  project = std::move(result);
  return true;
}

bool ImportOldFormatProject(const std::string& path, int32_t version, BaseFormat& project) {
  LegacyImage image;
  if (!Load(path, version, kProjectFormat, &image)) return false;
  BaseFormat result;
  ConvertLegacyCommon(image, result);
  result.trace = ConvertCounts(image.range);
  for (const FormatRow& row : image.rows) {
    result.rows.AddRow();
    result.rows.Row(result.rows.RowCount() - 1) = row;
  }
  result.path = path;
  project = std::move(result);
  return true;
}

}  // namespace vellumora::model
