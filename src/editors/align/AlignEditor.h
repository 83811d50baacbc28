#pragma once

#include <string>
#include <vector>

#include "editors/EditEnding.h"
#include "model/Align.h"

namespace vellumora::editors {

// What the align editor's controls hold. A mode is the index of the item shown in its list;
// picked says whether the user chose an item since the editor opened. Lengths as typed.
struct AlignForm {
  int32_t horizontal_index = 0;
  bool horizontal_picked = false;
  int32_t vertical_index = 0;
  bool vertical_picked = false;
  std::string horizontal_margin;
  std::string vertical_margin;
  std::string line_gap;
  friend bool operator==(const AlignForm&, const AlignForm&) = default;
};

struct AlignEnabling {
  bool horizontal_margin = false;  // "left" and "right" only
  bool vertical_margin = false;    // every vertical mode but "middle"
  friend bool operator==(const AlignEnabling&, const AlignEnabling&) = default;
};

// The align editor's rules apart from its window. OK compares what the controls hold with the
// record: unchanged ends as cancelled, so the page does not become modified; changed writes a
// fresh record. A stored mode that the list does not offer (a Format project offers only
// "left" and "center-left"; a file may hold any byte) shows the list's first item, and is kept
// unless the user picks an item.
class AlignEditor {
 public:
  static constexpr const char* kHelpTopic = "property/basic/align.htm";

  // format: the record belongs to a Format project.
  AlignEditor(model::Align& align, bool format);

  const std::vector<std::string>& HorizontalNames() const { return horizontal_names_; }
  const std::vector<std::string>& VerticalNames() const { return vertical_names_; }
  AlignForm Form() const;
  // The margins that take input with the form's modes.
  AlignEnabling Enabling(const AlignForm& form) const;
  EditEnding Confirm(const AlignForm& form);

 private:
  uint8_t HorizontalMode(const AlignForm& form) const;
  uint8_t VerticalMode(const AlignForm& form) const;

  model::Align& align_;
  std::vector<std::string> horizontal_names_;
  std::vector<std::string> vertical_names_;
};

}  // namespace vellumora::editors
