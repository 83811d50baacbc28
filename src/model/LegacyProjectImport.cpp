#include "model/LegacyProjectImport.h"

#include <algorithm>
#include <utility>

#include "model/LegacyBytes.h"
#include "model/LegacyImage.h"
#include "model/ProjectKind.h"
#include "util/FixedText.h"

namespace vellumora::model {
namespace {

bool KnownVersion(int32_t version) { return version == 1 || version == 2; }

bool Load(const std::string& path, int32_t version, int32_t project_kind, LegacyImage* image) {
  LegacyBytes in;
  return KnownVersion(version) && in.Load(path) &&
         ReadLegacyImage(in, version, project_kind, image);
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
  if (record_data_file) {
    LegacyBytes in;
    std::vector<std::string> records;
    if (!KnownVersion(version) || !in.Load(path) || !ReadLegacyRecordList(in, 0, &records)) {
      return false;
    }
    project.records.Clear();
    for (const std::string& text : records) project.records.Append(text);
    project.ClampCurrentRecord();
    project.path = path;
    project.records_only = true;
    return true;
  }
  LegacyImage image;
  if (!Load(path, version, kProjectMultiple, &image)) return false;
  BaseMultiple result;
  ConvertLegacyCommon(image, result);
  result.trace = ConvertStart<TraceM>(image.range);
  result.trace.first_record = image.range.first_record;
  result.trace.last_record = image.range.last_record;
  result.path = path;
  result.records_only = false;
  for (const std::string& text : image.records) result.records.Append(text);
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
