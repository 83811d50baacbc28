#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pages/multiple/RecordPositionRules.h"

namespace vellumora::model {
struct BaseMultiple;
}

namespace vellumora::pages {

// What the Multiple page's logic asks of its window: the record editor, the record number and
// count, the navigation strip, the summaries, the enable states, the live preview, and the
// dialogs the record buttons open.
class MultiplePageView {
 public:
  virtual ~MultiplePageView() = default;

  // The record text as the editor holds it (UTF-8, "\n" line ends).
  virtual std::string EditorText() const = 0;
  virtual void SetEditorText(std::string_view text) = 0;
  virtual void ShowSummaries(const model::BaseMultiple& project) = 0;
  // No project: empty summaries, the caption "Common", no text, "No project to draw", and the
  // record number "0".
  virtual void ResetControls() = 0;
  // Everything that works only with a project; without one the record number and count empty.
  virtual void EnableControls(bool enable) = 0;
  virtual void RepaintPreview() = 0;
  // The record number box (1-based) and the count.
  virtual void ShowRecordNumber(std::string_view number) = 0;
  virtual void ShowRecordCount(std::string_view count) = 0;
  // The strip's buttons towards the first record and towards the last.
  virtual void EnableStrip(bool backward, bool forward) = 0;
  virtual void SetAutoSave(bool on) = 0;

  // The record position dialog; nothing when cancelled.
  virtual std::optional<RecordPosition> RunRecordPosition(int32_t current, int32_t count) = 0;
  // The record manager on the project (a copy the page owns); true when it ended with OK.
  virtual bool RunRecordManager(model::BaseMultiple& project) = 0;
  // The record manager in file mode; reference_path is the page's project.
  virtual void RunRecordFileManager(const std::string& reference_path) = 0;
};

}  // namespace vellumora::pages
