/*
 * Works out which grid places a run fills and whether a run is too large, telling the user when it
 * is. Single and Format runs take their first and end place from the trace. Multiple runs add one
 * place per record of the clamped range after the start place. The Check functions show a warning
 * through the message service and answer false. The Refusal functions only answer the message,
 * which is empty when the run is accepted.
 */
#include "render/layout/PrintRun.h"

#include <algorithm>
#include <limits>

#include "model/PrintRange.h"
#include "render/layout/LayoutPages.h"

namespace vellumora::render {
namespace {

// An end held at the limit of the counting: more places than can be counted.
constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();

void Refuse(const std::string& text, util::MessageBoxService& messages) {
  messages.Show(text, util::kMessageCaption, util::MessageButtons::Ok, util::MessageIcon::Warning);
}

}  // namespace

PrintRunPlaces SingleFormatRunPlaces(const model::TraceSF& trace, const LayoutGrid& grid) {
  PrintRunPlaces places;
  // Returns before the trace is read against a grid with no columns.
  if (grid.Empty()) return places;
  places.start = model::FirstPrintPlace(trace, grid.Columns());
  places.total = model::PrintEndPlace(trace, grid.Columns(), grid.Rows());
  return places;
}

MultipleRunPlaces MultipleRunPlacesOf(const model::TraceM& trace, int32_t record_count,
                                      const LayoutGrid& grid) {
  MultipleRunPlaces places;
  if (grid.Empty()) return places;
  places.first_record = std::max(trace.first_record, 0);
  // A last record of 0 or less, or one past the list's end, means up to the end: with 50 records,
  // 0 and 80 both give 50.
  const int32_t end =
      trace.last_record > 0 && trace.last_record <= record_count ? trace.last_record : record_count;
  // Worked in 64 bits and floored at 0, so a first record past the end gives no records rather
  // than a negative count.
  const int64_t records = std::max<int64_t>(0, int64_t{end} - places.first_record);
  places.start = model::FirstPrintPlace(trace, grid.Columns());
  // An empty record range prints nothing, not a sheet of skipped places.
  places.total = records == 0 ? 0 : places.start + records;
  return places;
}

std::string TooManyLabelsMessage(int64_t places) {
  // kHuge marks a total beyond counting, so it is shown in words rather than as a number.
  const std::string asked = places >= kHuge ? "far more" : std::to_string(places);
  return "Too many labels: this run asks for " + asked + " label places, and at most " +
         std::to_string(kMaxLabelsPerRun) +
         " can be previewed or printed at once.\nPlease ask for fewer pages, rows or labels.";
}

bool CheckRunSize(const PrintRunPlaces& places, util::MessageBoxService& messages) {
  if (places.total <= kMaxLabelsPerRun) return true;
  Refuse(TooManyLabelsMessage(places.total), messages);
  return false;
}

std::string MultipleRunRefusal(const MultipleRunPlaces& places, const LayoutGrid& grid) {
  // Only one sheet is laid out at a time, so the cap bounds a sheet's places. A run shorter than
  // one sheet is bounded by its own total.
  const int64_t on_one_sheet = std::min(places.total, grid.PerPage());
  if (on_one_sheet > kMaxLabelsPerRun) {
    return "Too many labels on one sheet: this run lays out " + std::to_string(on_one_sheet) +
           " label places on one sheet, and at most " + std::to_string(kMaxLabelsPerRun) +
           " can be previewed or printed on one sheet.\nPlease choose larger labels (Place), or "
           "fewer records to print: the first and last record (Print range).";
  }
  // Page numbers are ints, so a start far into the run could need more sheets than an int counts.
  if (SheetsOfPlaces(grid, places.total) > std::numeric_limits<int>::max()) {
    return "Too many sheets: this run starts at place " + std::to_string(places.start + 1) +
           ", far beyond the sheet.\nPlease choose a start on the sheet (Print range).";
  }
  return std::string();
}

std::string MultiplePrintRefusal(const MultipleRunPlaces& places) {
  if (places.Empty()) return std::string();
  // Places before the start are skipped, so total minus start is the number of records printed.
  const int64_t records = places.total - places.start;
  if (records <= kMaxRecordsPerPrint) return std::string();
  return "Too many records to print at once: this print range holds " + std::to_string(records) +
         " records, and at most " + std::to_string(kMaxRecordsPerPrint) +
         " can be printed in one job.\nPlease print them in parts: choose the first and last "
         "record to print (Print range).";
}

bool CheckMultipleRunSize(const MultipleRunPlaces& places, const LayoutGrid& grid,
                          util::MessageBoxService& messages) {
  const std::string refusal = MultipleRunRefusal(places, grid);
  if (refusal.empty()) return true;
  Refuse(refusal, messages);
  return false;
}

}  // namespace vellumora::render
