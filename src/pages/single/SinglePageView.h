#pragma once

#include <string>
#include <string_view>

namespace vellumora::model {
struct BaseSingle;
}

namespace vellumora::pages {

// What the Single page's logic asks of its window: the label text editor, the summaries, the
// enable states and the live preview.
class SinglePageView {
 public:
  virtual ~SinglePageView() = default;

  // The label text as the editor holds it: the bytes last set while it is untouched, else
  // what it shows in UTF-8 with "\n" line ends.
  virtual std::string EditorText() const = 0;
  virtual void SetEditorText(std::string_view text) = 0;
  // The five record summaries and the selected common property's caption and summary.
  virtual void ShowSummaries(const model::BaseSingle& project) = 0;
  // No project: empty summaries, the caption "Common", no label text, "No project to draw".
  virtual void ResetControls() = 0;
  // The property buttons, the summaries and the label text editor.
  virtual void EnableControls(bool enable) = 0;
  virtual void RepaintPreview() = 0;
};

}  // namespace vellumora::pages
