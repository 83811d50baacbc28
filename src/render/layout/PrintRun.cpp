#include "render/layout/PrintRun.h"

#include <algorithm>
#include <limits>

#include "model/PrintRange.h"
#include "util/CheckedMath.h"

namespace vellumora::render {
namespace {

constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();

// unit x (start div unit + count), held at kHuge when it would not fit.
int64_t WholeUnitsFromStart(int64_t unit, int64_t start, int64_t count) {
  int64_t units = 0;
  int64_t total = 0;
  if (!util::CheckedAdd(start / unit, count, &units)) return kHuge;
  if (!util::CheckedMul(unit, units, &total)) return units > 0 ? kHuge : 0;
  return total;
}

}  // namespace

PrintRunPlaces SingleFormatRunPlaces(const model::TraceSF& trace, const LayoutGrid& grid) {
  PrintRunPlaces places;
  if (grid.Empty()) return places;
  places.start = std::max<int64_t>(0, model::FirstPrintPlace(trace, grid.Columns()));
  switch (trace.count_kind) {
    case model::TraceSF::kByPages:
      places.total = WholeUnitsFromStart(grid.PerPage(), places.start, trace.page_count);
      break;
    case model::TraceSF::kByRows:
      places.total = WholeUnitsFromStart(grid.Columns(), places.start, trace.row_count);
      break;
    case model::TraceSF::kByLabels:
      places.total = places.start + trace.label_count;
      break;
    default:
      places.total = places.start;
      break;
  }
  return places;
}

MultipleRunPlaces MultipleRunPlacesOf(const model::TraceM& trace, int32_t record_count,
                                      const LayoutGrid& grid) {
  MultipleRunPlaces places;
  if (grid.Empty()) return places;
  places.first_record = std::max(trace.first_record, 0);
  const int32_t end =
      trace.last_record > 0 && trace.last_record <= record_count ? trace.last_record : record_count;
  const int64_t records = std::max<int64_t>(0, int64_t{end} - places.first_record);
  places.start = std::max<int64_t>(0, model::FirstPrintPlace(trace, grid.Columns()));
  // An empty record range prints nothing, not a sheet of skipped places.
  places.total = records == 0 ? 0 : places.start + records;
  return places;
}

std::string TooManyLabelsMessage(int64_t places) {
  const std::string asked = places == kHuge ? "far more" : std::to_string(places);
  return "Too many labels: this run asks for " + asked + " label places, and at most " +
         std::to_string(kMaxLabelsPerRun) +
         " can be previewed or printed at once.\nPlease ask for fewer pages, rows or labels.";
}

bool CheckRunSize(const PrintRunPlaces& places, util::MessageBoxService& messages) {
  if (places.total <= kMaxLabelsPerRun) return true;
  messages.Show(TooManyLabelsMessage(places.total), util::kMessageCaption, util::MessageButtons::Ok,
                util::MessageIcon::Warning);
  return false;
}

}  // namespace vellumora::render
