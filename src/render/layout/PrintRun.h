#pragma once

#include <cstdint>
#include <string>

#include "model/TraceM.h"
#include "model/TraceSF.h"
#include "render/layout/LayoutGrid.h"
#include "util/MessageBoxService.h"

namespace vellumora::render {

// The most label places one preview or print run lays out. Counts are typed by the user and
// unbounded; a typo must not exhaust memory.
inline constexpr int64_t kMaxLabelsPerRun = 100000;

// The places of one run: the first place that is printed and the number of places laid out
// (those before the first are skipped). Nothing is printed when total <= start.
struct PrintRunPlaces {
  int64_t start = 0;
  int64_t total = 0;
  bool Empty() const { return total <= start; }
};

// Single and Format projects: whole sheets from the start's sheet, whole rows from the start's
// row, or a number of labels from the start. A start before place 0 starts at place 0.
PrintRunPlaces SingleFormatRunPlaces(const model::TraceSF& trace, const LayoutGrid& grid);

// Multiple projects: one place per record of the range, from the start place on. The range is
// first .. end - 1 with first 0 at least and end the last record bound when it is within the
// list, else the record count.
struct MultipleRunPlaces : PrintRunPlaces {
  int32_t first_record = 0;
};
MultipleRunPlaces MultipleRunPlacesOf(const model::TraceM& trace, int32_t record_count,
                                      const LayoutGrid& grid);

// "Too many labels ..." for a run of that many places.
std::string TooManyLabelsMessage(int64_t places);
// False, after telling the user, when the run holds more places than kMaxLabelsPerRun.
bool CheckRunSize(const PrintRunPlaces& places, util::MessageBoxService& messages);

}  // namespace vellumora::render
