#include "editors/align/AlignEditor.h"

#include <algorithm>

#include "editors/ShownLength.h"
#include "model/RecordSummaries.h"

namespace vellumora::editors {
namespace {

// The stored mode's index in a list of that many items, or -1 when the list lacks it.
int32_t IndexOf(uint8_t mode, const std::vector<std::string>& names) {
  return mode < names.size() ? mode : -1;
}

// The mode the form stands for: the stored one while its list does not offer it and the user
// has picked nothing, else the item shown.
uint8_t ModeOf(int32_t index, bool picked, uint8_t stored, const std::vector<std::string>& names) {
  if (!picked && IndexOf(stored, names) < 0) return stored;
  return static_cast<uint8_t>(index < 0 ? 0 : index);
}

}  // namespace

AlignEditor::AlignEditor(model::Align& align, bool format) : align_(align) {
  model::ListHorizontalNames(horizontal_names_);
  if (format) horizontal_names_.resize(2);
  model::ListVerticalNames(vertical_names_);
}

AlignForm AlignEditor::Form() const {
  AlignForm form;
  form.horizontal_index = std::max(IndexOf(align_.horizontal, horizontal_names_), 0);
  form.vertical_index = std::max(IndexOf(align_.vertical, vertical_names_), 0);
  form.horizontal_margin = ShowLength(align_.horizontal_margin);
  form.vertical_margin = ShowLength(align_.vertical_margin);
  form.line_gap = ShowLength(align_.line_gap);
  return form;
}

uint8_t AlignEditor::HorizontalMode(const AlignForm& form) const {
  return ModeOf(form.horizontal_index, form.horizontal_picked, align_.horizontal,
                horizontal_names_);
}

uint8_t AlignEditor::VerticalMode(const AlignForm& form) const {
  return ModeOf(form.vertical_index, form.vertical_picked, align_.vertical, vertical_names_);
}

AlignEnabling AlignEditor::Enabling(const AlignForm& form) const {
  const uint8_t horizontal = HorizontalMode(form);
  return {horizontal == model::Align::kLeft || horizontal == model::Align::kRight,
          VerticalMode(form) != model::Align::kMiddle};
}

EditEnding AlignEditor::Confirm(const AlignForm& form) {
  model::Align read;
  read.horizontal = HorizontalMode(form);
  read.vertical = VerticalMode(form);
  read.horizontal_margin = ReadShownLength(form.horizontal_margin, align_.horizontal_margin);
  read.vertical_margin = ReadShownLength(form.vertical_margin, align_.vertical_margin);
  read.line_gap = ReadShownLength(form.line_gap, align_.line_gap);
  if (read.Equals(align_)) return EditEnding::kCancelled;
  align_ = read;
  return EditEnding::kWritten;
}

}  // namespace vellumora::editors
