#include "editors/trace/TraceMultipleEditor.h"

#include <algorithm>

#include "controls/NumberText.h"

namespace vellumora::editors {

TraceMultipleForm TraceMultipleEditor::Form() const {
  return {ShowTraceStart(trace_), std::to_string(int64_t{trace_.first_record} + 1),
          std::to_string(trace_.last_record)};
}

EditEnding TraceMultipleEditor::Confirm(const TraceMultipleForm& form, std::string* refusal) {
  model::TraceM read = trace_;
  *refusal = ReadTraceStart(form.start, sheet_, render::kMultiplePlaceName, &read);
  if (!refusal->empty()) return EditEnding::kStayOpen;
  // "From" is at least 1 here before the step down, so the smallest typed number cannot wrap.
  read.first_record = std::max(controls::ParseIntText(form.from), 1) - 1;
  read.last_record = controls::ParseIntText(form.to);
  trace_ = read;
  return EditEnding::kWritten;
}

}  // namespace vellumora::editors
