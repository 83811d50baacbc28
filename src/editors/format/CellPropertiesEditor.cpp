/*
 * Edits one format cell in place. Form hands the dialog the cell's values, and Apply writes them
 * back only when something differs. The static helpers tell the dialog which options a cell kind
 * uses.
 */
#include "editors/format/CellPropertiesEditor.h"

#include "model/CellKinds.h"
#include "model/FormatRow.h"

namespace vellumora::editors {

CellPropertiesEditor::CellPropertiesEditor(model::FormatCell& cell, int row, int column)
    : cell_(cell), row_(row), column_(column) {}

std::string CellPropertiesEditor::Caption() const {
  // Row and column are held zero-based and shown one-based: row 0, column 2 reads
  // "row=1,column=3".
  return "Format cell - row=" + std::to_string(row_ + 1) + ",column=" + std::to_string(column_ + 1);
}

bool CellPropertiesEditor::IsLastCell() const {
  return column_ == model::FormatRow::kCellCount - 1;
}

CellPropertiesForm CellPropertiesEditor::Form() const {
  CellPropertiesForm form;
  form.kind = cell_.kind;
  form.letter_case = cell_.letter_case;
  // The last cell in a row never shows leading, whatever is stored.
  form.leading = !IsLastCell() && cell_.leading != 0;
  form.prezero = cell_.prezero != 0;
  form.gap = cell_.gap;
  return form;
}

bool CellPropertiesEditor::ShowsCase(int32_t kind) { return model::CellKinds::UsesCase(kind); }

bool CellPropertiesEditor::ShowsPrezero(int32_t kind) {
  return model::CellKinds::UsesPrezero(kind);
}

std::string CellPropertiesEditor::Hint(int32_t kind) {
  return model::CellKinds::ParameterHint(kind, true);
}

EditEnding CellPropertiesEditor::Apply(const CellPropertiesForm& form) {
  // Leading is forced off for the last cell. A stored leading flag there therefore compares as a
  // change, and OK clears it.
  const bool leading = !IsLastCell() && form.leading;
  if (form.kind == cell_.kind && form.letter_case == cell_.letter_case &&
      leading == (cell_.leading != 0) && form.prezero == (cell_.prezero != 0) &&
      form.gap == cell_.gap) {
    return EditEnding::kCancelled;
  }
  // The kind and letter case are narrowed into the cell's byte fields.
  cell_.kind = static_cast<uint8_t>(form.kind);
  cell_.letter_case = static_cast<uint8_t>(form.letter_case);
  cell_.leading = leading ? 1 : 0;
  cell_.prezero = form.prezero ? 1 : 0;
  cell_.gap = form.gap;
  return EditEnding::kWritten;
}

}  // namespace vellumora::editors
