#pragma once

#include <string>

#include "model/Trace.h"
#include "render/printjob/PrintRangeCheck.h"

namespace vellumora::editors {

// The start of a print range as both trace editors show it: by row and column or by place,
// the three numbers 1-based and as typed.
struct TraceStartForm {
  bool by_place = false;
  std::string row;
  std::string column;
  std::string place;
  friend bool operator==(const TraceStartForm&, const TraceStartForm&) = default;
};

inline constexpr const char* kStartNotPositive = "'from' row,col and place must greater than 1";

// The record's start, each number plus 1.
TraceStartForm ShowTraceStart(const model::Trace& trace);

// Reads the form into the start fields of the trace (each number minus 1). Every number must
// be 1 or more, and none may lie beyond the most label places one run can print (a larger
// start could only be refused when printing, and would overflow the place arithmetic); the
// start of the checked way must lie on the sheet (its row and column within the sheet's rows
// and columns, or its place within the sheet's places, called place_name), unless the sheet is
// not known. Otherwise the answer is the message to show and the trace is left alone. Empty on
// success.
std::string ReadTraceStart(const TraceStartForm& form, render::SheetGrid sheet,
                           const char* place_name, model::Trace* trace);

// Which start numbers take input: row and column, or the place.
struct TraceStartEnabling {
  bool row_column = true;
  bool place = false;
};
inline TraceStartEnabling TraceStartEnableRules(bool by_place) { return {!by_place, by_place}; }

}  // namespace vellumora::editors
