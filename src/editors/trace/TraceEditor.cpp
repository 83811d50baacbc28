/*
 * Turns a single or format project's TraceSF into the text a dialog shows and reads that text back
 * with checks. Form renders the start and all three counts; Confirm fills a copy of the record and
 * assigns it to trace_ only once every check passes.
 */
#include "editors/trace/TraceEditor.h"

#include "controls/NumberText.h"
#include "render/layout/PrintRun.h"

namespace vellumora::editors {

std::string TraceEditor::Caption() const {
  return single_ ? "Trace properties of Single project" : "Trace properties of Format project";
}

TraceForm TraceEditor::Form() const {
  TraceForm form;
  form.start = ShowTraceStart(trace_);
  form.count_kind = trace_.count_kind;
  form.counts = {std::to_string(trace_.page_count), std::to_string(trace_.row_count),
                 std::to_string(trace_.label_count)};
  return form;
}

const char* TraceEditor::CountCaption(int32_t count_kind) {
  switch (count_kind) {
    case model::TraceSF::kByRows:
      return "row count";
    case model::TraceSF::kByLabels:
      return "place count";
    default:
      return "page count";
  }
}

EditEnding TraceEditor::Confirm(const TraceForm& form, std::string* refusal) {
  // Working on a copy leaves trace_ unchanged when the start or the count is refused.
  model::TraceSF read = trace_;
  *refusal = ReadTraceStart(form.start, sheet_, render::kSingleFormatPlaceName, &read);
  // A non-empty text from ReadTraceStart is the start's refusal and stops here.
  if (!refusal->empty()) return EditEnding::kStayOpen;
  read.count_kind = form.count_kind;
  read.page_count = controls::ParseIntText(form.counts[0]);
  read.row_count = controls::ParseIntText(form.counts[1]);
  read.label_count = controls::ParseIntText(form.counts[2]);
  // Only the chosen kind's count is checked; the other two are stored as parsed, even below 1. Any
  // kind other than rows or labels counts as pages, as in CountCaption.
  const std::string counted = CountCaption(form.count_kind);
  const int32_t count = form.count_kind == model::TraceSF::kByRows     ? read.row_count
                        : form.count_kind == model::TraceSF::kByLabels ? read.label_count
                                                                       : read.page_count;
  // Example: a row count of 0 is refused with "The row count must be at least 1".
  if (count < 1) {
    *refusal = "The " + counted + " must be at least 1,\nor nothing would be printed.";
    return EditEnding::kStayOpen;
  }
  if (count > render::kMaxLabelsPerRun) {
    *refusal = "The " + counted + " must not be greater than " +
               std::to_string(render::kMaxLabelsPerRun) +
               ":\nat most that many labels can be previewed or printed at once.";
    return EditEnding::kStayOpen;
  }
  trace_ = read;
  return EditEnding::kWritten;
}

}  // namespace vellumora::editors
