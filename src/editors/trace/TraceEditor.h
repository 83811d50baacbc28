#pragma once

#include <array>
#include <string>

#include "editors/EditEnding.h"
#include "editors/trace/TraceStart.h"
#include "model/TraceSF.h"
#include "render/printjob/PrintRangeCheck.h"

namespace vellumora::editors {

// The print range of a Single or Format project as typed: the start, the checked count kind
// (0 pages, 1 rows, 2 labels) and the three counts, kept whichever kind is checked.
struct TraceForm {
  TraceStartForm start;
  int32_t count_kind = 0;
  std::array<std::string, 3> counts;  // pages, rows, labels
  friend bool operator==(const TraceForm&, const TraceForm&) = default;
};

// The trace editor's rules apart from its window. OK writes the range straight into the record
// and ends with OK even when nothing changed. Refused, with the record untouched: a start below
// 1 (or beyond one run), a start off the sheet (it would leave whole sheets blank), and a count
// of the checked kind below 1 (it would print nothing) or above the most label places one run
// prints. The counts of the other kinds are stored as typed.
class TraceEditor {
 public:
  static constexpr const char* kHelpTopic = "property/basic/trace.htm";

  // single: the record belongs to a Single project, else to a Format project. sheet: the
  // columns and rows of labels of the project's place on the current paper (an empty one when
  // not known: the start is then not checked against it).
  TraceEditor(model::TraceSF& trace, bool single, render::SheetGrid sheet = {})
      : trace_(trace), single_(single), sheet_(sheet) {}

  std::string Caption() const;
  TraceForm Form() const;
  // The caption of the count box that the kind shows: "page count", "row count" or "place
  // count".
  static const char* CountCaption(int32_t count_kind);
  EditEnding Confirm(const TraceForm& form, std::string* refusal);

 private:
  model::TraceSF& trace_;
  bool single_;
  render::SheetGrid sheet_;
};

}  // namespace vellumora::editors
