#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace vellumora::model {
struct BaseFormat;
struct BaseMultiple;
struct BaseSingle;
struct CommonProps;
struct TraceSF;
}  // namespace vellumora::model

namespace vellumora::controls {

// The print range of a Single or Format project as one line: where printing starts, then how
// much is printed, as "from=(row=1, col=1), to=(2 pages)".
std::string Describe(const model::TraceSF& trace);

// The five summary controls of a project page, in order: place, print range, drawing order,
// font, alignment.
struct SummaryControls {
  QWidget* place = nullptr;
  QWidget* range = nullptr;
  QWidget* zorder = nullptr;
  QWidget* font = nullptr;
  QWidget* align = nullptr;
};

// Each summary written into its control and repainted at once.
void ShowSingleSummaries(const model::BaseSingle& project, const SummaryControls& controls);
void ShowMultipleSummaries(const model::BaseMultiple& project, const SummaryControls& controls);
void ShowFormatSummaries(const model::BaseFormat& project, const SummaryControls& controls);

// The caption and summary of the common item selected on the page; a selected mark shows
// mark_text.
void ShowSelectedCommonSummary(const model::CommonProps& common, std::string_view mark_text,
                               QWidget* caption, QWidget* summary);

}  // namespace vellumora::controls
