/*
 * Turns a trace's start and counts into label places. FirstPrintPlace picks the start place and
 * clamps it to the range 0 to int32 max. PrintEndPlace rounds that start down to its page or row
 * before adding whole units through WholeUnitsFromStart, or adds labels directly.
 */
#include "model/PrintRange.h"

#include <algorithm>
#include <limits>

#include "util/CheckedMath.h"

namespace vellumora::model {
namespace {

// Holds an int64 at the int32 ends instead of wrapping.
int32_t Clamp(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// unit x (start div unit + count), held at the int64 ends when it would not fit.
int64_t WholeUnitsFromStart(int64_t unit, int64_t start, int64_t count) {
  // The start is never negative, so the division rounds down to the start's unit; e.g. unit 12,
  // start 17 and count 2 give (1 + 2) x 12 = 36.
  const int64_t units = start / unit + count;  // both within the int32 range
  int64_t total = 0;
  if (!util::CheckedMul(unit, units, &total))
    return units > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return total;
}

}  // namespace

int32_t FirstPrintPlace(const Trace& trace, int32_t columns) {
  const int64_t per_row = std::max(columns, 1);
  const int64_t start = trace.start_by_place != 0
                            ? trace.start_place
                            : int64_t{trace.start_row} * per_row + trace.start_column;
  return Clamp(std::max<int64_t>(start, 0));
}

int64_t PrintEndPlace(const TraceSF& trace, int32_t columns, int32_t rows) {
  const int64_t per_row = std::max(columns, 1);
  const int64_t per_page = per_row * std::max(rows, 1);
  const int64_t start = FirstPrintPlace(trace, columns);
  switch (trace.count_kind) {
    case TraceSF::kByPages:
      return WholeUnitsFromStart(per_page, start, trace.page_count);
    case TraceSF::kByRows:
      return WholeUnitsFromStart(per_row, start, trace.row_count);
    case TraceSF::kByLabels:
      return start + trace.label_count;
    default:
      return start;
  }
}

}  // namespace vellumora::model
