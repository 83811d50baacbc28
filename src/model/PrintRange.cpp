#include "model/PrintRange.h"

#include <algorithm>
#include <limits>

namespace vellumora::model {
namespace {

int32_t Clamp(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t FirstPrintPlace(const Trace& trace, int32_t columns) {
  if (trace.start_by_place != 0) return trace.start_place;
  int64_t per_row = std::max(columns, 1);
  return Clamp(int64_t{trace.start_row} * per_row + trace.start_column);
}

int32_t PrintEndPlace(const TraceSF& trace, int32_t columns, int32_t rows) {
  const int64_t per_row = std::max(columns, 1);
  const int64_t per_page = per_row * std::max(rows, 1);
  const int64_t start = FirstPrintPlace(trace, columns);
  switch (trace.count_kind) {
    case TraceSF::kByPages:
      return Clamp(per_page * (start / per_page + trace.page_count));
    case TraceSF::kByRows:
      return Clamp(per_row * (start / per_row + trace.row_count));
    case TraceSF::kByLabels:
      return Clamp(start + trace.label_count);
    default:
      return Clamp(start);
  }
}

}  // namespace vellumora::model
