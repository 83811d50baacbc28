/*
 * Turns a trace's zero-based start row, column and place into the 1-based text both trace editors
 * show, and reads that text back. ShowTraceStart fills the form, and ReadTraceStart parses, bounds
 * and sheet-checks a copy of the trace before writing it back, so a refused form leaves the trace
 * as it was.
 */
#include "editors/trace/TraceStart.h"

#include <array>

#include "controls/NumberText.h"
#include "render/layout/PrintRun.h"

namespace vellumora::editors {
namespace {

// Widened to 64 bits before adding 1, so the largest int32_t shows as its successor and cannot
// wrap.
std::string OneBased(int32_t value) { return std::to_string(int64_t{value} + 1); }

}  // namespace

TraceStartForm ShowTraceStart(const model::Trace& trace) {
  return {trace.start_by_place != 0, OneBased(trace.start_row), OneBased(trace.start_column),
          OneBased(trace.start_place)};
}

std::string ReadTraceStart(const TraceStartForm& form, render::SheetGrid sheet,
                           const char* place_name, model::Trace* trace) {
  // All three numbers are checked, including those of the way not chosen.
  const std::array<int32_t, 3> numbers = {controls::ParseIntText(form.row),
                                          controls::ParseIntText(form.column),
                                          controls::ParseIntText(form.place)};
  for (int32_t number : numbers) {
    if (number <= 0) return kStartNotPositive;
  }
  for (int32_t number : numbers) {
    if (number > render::kMaxLabelsPerRun)
      return "'from' row,col and place must not be greater than " +
             std::to_string(render::kMaxLabelsPerRun);
  }
  // A copy takes the new start because StartOffSheetMessage judges it in record form and a refusal
  // must not reach the trace; typed row "3" is stored as 2.
  model::Trace read = *trace;
  read.start_by_place = form.by_place ? 1 : 0;
  read.start_row = numbers[0] - 1;
  read.start_column = numbers[1] - 1;
  read.start_place = numbers[2] - 1;
  std::string off_sheet = render::StartOffSheetMessage(read, sheet, place_name);
  if (!off_sheet.empty()) return off_sheet;
  *trace = read;
  return std::string();
}

}  // namespace vellumora::editors
