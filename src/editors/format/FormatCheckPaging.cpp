/*
 * Implements the check dialog's paging and the text of each cell box. first_ moves in steps of
 * three and never below zero, and ShownCount clamps what is left to between 0 and 3. DescribeCell
 * turns a cell into the seven strings a box paints. ErrorSummary reports the row and column of the
 * invalid cell that the row array finds.
 */
#include "editors/format/FormatCheckPaging.h"

#include <algorithm>
#include <vector>

#include "model/CellKinds.h"
#include "model/FormatRow.h"
#include "util/Units.h"

namespace vellumora::editors {
namespace {

// An index outside the list gives an empty string instead of reading past it, so a bad kind or
// case value shows blank.
std::string NameAt(const std::vector<std::string>& names, int index) {
  return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)]
                                                              : std::string();
}

const char* YesNo(bool yes) { return yes ? "Yes" : "No"; }

}  // namespace

// Seven rows with the first at 6 leaves 1. A first row past the end clamps to 0 instead of going
// negative.
int FormatCheckPaging::ShownCount() const { return std::clamp(row_count_ - first_, 0, kRowsShown); }

void FormatCheckPaging::ScrollDown() {
  // With 7 rows, a step from 0 goes to 3 and from 3 to 6. At 6 only one row remains, fewer than
  // kRowsShown, so it stays.
  if (!ScrollButtonsVisible() || !CanScrollDown()) return;
  first_ += kRowsShown;
}

void FormatCheckPaging::ScrollUp() {
  if (!ScrollButtonsVisible()) return;
  // A step up from 2 would give -1 and stops at 0.
  first_ = std::max(0, first_ - kRowsShown);
}

FormatCheckPaging::CellLines FormatCheckPaging::DescribeCell(const model::FormatCell& cell,
                                                             int column) {
  // Both name lists are built again on every call, once for each cell painted.
  std::vector<std::string> kinds;
  std::vector<std::string> cases;
  model::CellKinds::ListKindNames(kinds);
  model::CellKinds::ListCaseNames(cases);
  CellLines lines;
  lines.text = cell.text;
  lines.kind = NameAt(kinds, cell.kind);
  // The last column reads "n/a" whatever its stored leading flag holds.
  lines.leading = column == model::FormatRow::kCellCount - 1 ? "n/a" : YesNo(cell.leading != 0);
  lines.prezero = model::CellKinds::UsesPrezero(cell.kind) ? YesNo(cell.prezero != 0) : "n/a";
  lines.letter_case =
      model::CellKinds::UsesCase(cell.kind) ? NameAt(cases, cell.letter_case) : "n/a";
  lines.gap = util::FormatDoubleC("%.2f", cell.gap) + " (mm)";
  // The error line stays empty unless the text fails validation for the kind.
  if (!model::CellKinds::ValidateParameters(cell.kind, cell.text)) {
    lines.error = model::CellKinds::ParameterHint(cell.kind, false);
  }
  return lines;
}

std::string FormatCheckPaging::ErrorSummary(const model::FormatRowArray& rows) {
  int32_t row = 0;
  int32_t column = 0;
  // The row and column found are 0-based and shown 1-based: row 1, column 4 reads "row=2,col=5".
  if (!rows.FindInvalidCell(&row, &column)) return "Formats are correct!";
  return "Format error on cell : row=" + std::to_string(row + 1) +
         ",col=" + std::to_string(column + 1);
}

}  // namespace vellumora::editors
