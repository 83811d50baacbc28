#pragma once

#include <cstdint>

#include "model/Trace.h"
#include "model/TraceSF.h"

namespace vellumora::model {

// Print-range arithmetic over label places numbered from 0 row by row on a sheet of
// rows x columns places. Columns and rows below 1 count as 1; results beyond the int32 range
// are held at its ends (the values come from project files).

// The first place to print: start_place when starting by place, else start_row x columns +
// start_column.
int32_t FirstPrintPlace(const Trace& trace, int32_t columns);

// The exclusive end of the range from FirstPrintPlace: whole pages from the start's page
// (kind 0), whole rows from the start's row (kind 1), or a number of labels (kind 2). An
// unknown kind gives an empty range.
int32_t PrintEndPlace(const TraceSF& trace, int32_t columns, int32_t rows);

}  // namespace vellumora::model
