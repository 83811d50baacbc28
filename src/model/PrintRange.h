#pragma once

#include <cstdint>

#include "model/Trace.h"
#include "model/TraceSF.h"

namespace vellumora::model {

// Print-range arithmetic over label places numbered from 0 row by row on a sheet of
// rows x columns places: the one rule the layouts lay their runs out by. Columns and rows
// below 1 count as 1. The values come from project files and typed counts: the start is held
// within the int32 range, and an end is counted in 64 bits, held at that range's ends.

// The first place to print: start_place when starting by place, else start_row x columns +
// start_column. A start before place 0 starts at place 0.
int32_t FirstPrintPlace(const Trace& trace, int32_t columns);

// The exclusive end of the range from FirstPrintPlace: whole pages from the start's page
// (kind 0), whole rows from the start's row (kind 1), or a number of labels (kind 2). An
// unknown kind gives an empty range.
int64_t PrintEndPlace(const TraceSF& trace, int32_t columns, int32_t rows);

}  // namespace vellumora::model
