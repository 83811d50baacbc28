/*
 * Writes a project's summaries into the controls of its page and formats the print range of Single
 * and Format projects. Each Show*Summaries call picks the range text for its project type and
 * passes it to ShowBaseSummaries. That function fills the five SummaryControls from the shared
 * model::Base fields. ShowSelectedCommonSummary lets model::DescribeSelected build the caption and
 * summary texts.
 */
#include "controls/ProjectSummaries.h"

#include "controls/WindowText.h"
#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/RecordSummaries.h"
#include "model/ZorderTexts.h"

namespace vellumora::controls {
namespace {

void ShowBaseSummaries(const model::Base& project, std::string_view range,
                       const SummaryControls& controls) {
  SetTextAndRedraw(controls.place, model::Describe(project.place));
  SetTextAndRedraw(controls.range, range);
  SetTextAndRedraw(controls.zorder, model::DescribeZorder(project));
  SetTextAndRedraw(controls.font, model::Describe(project.font));
  SetTextAndRedraw(controls.align, model::Describe(project.align));
}

}  // namespace

std::string Describe(const model::TraceSF& trace) {
  std::string text;
  if (trace.start_by_place != 0) {
    // Stored positions count from zero and are shown counting from one; widening to int64_t keeps
    // the + 1 from overflowing, so start place 0 shows as label=1.
    text = "from=(label=" + std::to_string(int64_t{trace.start_place} + 1) + "), ";
  } else {
    text = "from=(row=" + std::to_string(int64_t{trace.start_row} + 1) +
           ", col=" + std::to_string(int64_t{trace.start_column} + 1) + "), ";
  }
  switch (trace.count_kind) {
    case model::TraceSF::kByPages:
      text += "to=(" + std::to_string(trace.page_count) + " pages), ";
      break;
    case model::TraceSF::kByRows:
      text += "to=(" + std::to_string(trace.row_count) + " rows), ";
      break;
    case model::TraceSF::kByLabels:
      text += "to=(" + std::to_string(trace.label_count) + " labels), ";
      break;
    // An unknown count kind adds nothing, leaving "from=(...), ", which the trimming below turns
    // into "from=(...)".
    default:
      break;
  }
  // Trailing blanks go first so that the comma before them can then be removed; "to=(2 pages), "
  // ends as "to=(2 pages)".
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                           text.back() == '\r')) {
    text.pop_back();
  }
  while (!text.empty() && text.back() == ',') text.pop_back();
  return text;
}

void ShowSingleSummaries(const model::BaseSingle& project, const SummaryControls& controls) {
  ShowBaseSummaries(project, Describe(project.trace), controls);
}

void ShowMultipleSummaries(const model::BaseMultiple& project, const SummaryControls& controls) {
  // Multiple projects get their range text from model::Describe, not from the Describe above.
  ShowBaseSummaries(project, model::Describe(project.trace), controls);
}

void ShowFormatSummaries(const model::BaseFormat& project, const SummaryControls& controls) {
  ShowBaseSummaries(project, Describe(project.trace), controls);
}

void ShowSelectedCommonSummary(const model::CommonProps& common, std::string_view mark_text,
                               QWidget* caption, QWidget* summary) {
  std::string caption_text;
  std::string summary_text;
  model::DescribeSelected(common, mark_text, &caption_text, &summary_text);
  SetWindowText(caption, caption_text);
  SetTextAndRedraw(summary, summary_text);
}

}  // namespace vellumora::controls
