#pragma once

namespace vellumora::model {
struct BaseFormat;
}

namespace vellumora::pages {

class FormatGrid;

// What the Format page's logic asks of its window: the cell grid, the summaries and the enable
// states.
class FormatPageView {
 public:
  virtual ~FormatPageView() = default;

  virtual FormatGrid& Grid() = 0;
  // The five record summaries and the selected common property's caption and summary.
  virtual void ShowSummaries(const model::BaseFormat& project) = 0;
  // No project: empty summaries and the caption "Common".
  virtual void ResetControls() = 0;
  // The property, pick and row buttons and the summaries.
  virtual void EnableControls(bool enable) = 0;
};

}  // namespace vellumora::pages
