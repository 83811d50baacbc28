#include "render/layout/PrintRun.h"

#include <algorithm>
#include <limits>

#include "model/PrintRange.h"

namespace vellumora::render {
namespace {

// An end held at the limit of the counting: more places than can be counted.
constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();

}  // namespace

PrintRunPlaces SingleFormatRunPlaces(const model::TraceSF& trace, const LayoutGrid& grid) {
  PrintRunPlaces places;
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
  const int32_t end =
      trace.last_record > 0 && trace.last_record <= record_count ? trace.last_record : record_count;
  const int64_t records = std::max<int64_t>(0, int64_t{end} - places.first_record);
  places.start = model::FirstPrintPlace(trace, grid.Columns());
  // An empty record range prints nothing, not a sheet of skipped places.
  places.total = records == 0 ? 0 : places.start + records;
  return places;
}

std::string TooManyLabelsMessage(int64_t places) {
  const std::string asked = places >= kHuge ? "far more" : std::to_string(places);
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
