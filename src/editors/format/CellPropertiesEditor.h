#pragma once

#include <cstdint>
#include <string>

#include "editors/EditEnding.h"
#include "model/FormatCell.h"

namespace vellumora::editors {

// What the cell properties dialog shows and reads back: everything of a cell but its text.
struct CellPropertiesForm {
  int32_t kind = 0;
  int32_t letter_case = 0;
  bool leading = false;
  bool prezero = false;
  double gap = 0;  // mm, as the gap edit reads back

  bool operator==(const CellPropertiesForm&) const = default;
};

// The rules of the cell properties dialog apart from its window: one cell of a Format project
// at (row, column), both 0-based. The cell's text stays in the page's grid.
class CellPropertiesEditor {
 public:
  static constexpr const char* kHelpTopic = "project/format/celltype.htm";

  CellPropertiesEditor(model::FormatCell& cell, int row, int column);

  // "Format cell - row=%d,column=%d", 1-based.
  std::string Caption() const;
  // The fifth cell has no gap after it and no leading: its leading box is hidden and its gap
  // edit disabled.
  bool IsLastCell() const;
  CellPropertiesForm Form() const;

  // Which controls a kind shows: the case combo and its label for random letters, the prefix
  // zero box for random digits; and the hint with its explanation.
  static bool ShowsCase(int32_t kind);
  static bool ShowsPrezero(int32_t kind);
  static std::string Hint(int32_t kind);

  // "Apply": unchanged ends as cancelled; otherwise all five values go into the cell (the
  // fifth cell's leading always cleared) and the dialog ends with OK.
  EditEnding Apply(const CellPropertiesForm& form);

 private:
  model::FormatCell& cell_;
  int row_;
  int column_;
};

}  // namespace vellumora::editors
