#pragma once

#include <string>

#include "editors/EditEnding.h"
#include "editors/trace/TraceStart.h"
#include "model/TraceM.h"
#include "render/printjob/PrintRangeCheck.h"

namespace vellumora::editors {

// The print range of a Multiple project as typed: the start and the records "From" (1-based)
// "To" (the last record as stored).
struct TraceMultipleForm {
  TraceStartForm start;
  std::string from;
  std::string to;
  friend bool operator==(const TraceMultipleForm&, const TraceMultipleForm&) = default;
};

// The Multiple trace editor's rules apart from its window. OK writes straight into the record
// and ends with OK even when nothing changed; only the start is checked (1 or more, and on the
// sheet). "From" below 1 starts at the first record; "To" is stored as typed, so the default -1
// (through the last record) survives an OK.
class TraceMultipleEditor {
 public:
  static constexpr const char* kCaption = "Trace properties of multiple project";
  static constexpr const char* kHelpTopic = "property/basic/trace.htm";

  // sheet: the columns and rows of labels of the project's place on the current paper (an
  // empty one when not known).
  explicit TraceMultipleEditor(model::TraceM& trace, render::SheetGrid sheet = {})
      : trace_(trace), sheet_(sheet) {}

  TraceMultipleForm Form() const;
  EditEnding Confirm(const TraceMultipleForm& form, std::string* refusal);

 private:
  model::TraceM& trace_;
  render::SheetGrid sheet_;
};

}  // namespace vellumora::editors
