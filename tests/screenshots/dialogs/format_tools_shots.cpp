// Pictures of the Format page's cell tools: the cell properties, the format check (seven rows,
// one cell invalid) and the leading dialog.

#include "editors/format/DlgCellProperties.h"
#include "editors/format/DlgCheckFormat.h"
#include "editors/format/DlgModifyLeading.h"
#include "support/ShotRegistry.h"

namespace {

using namespace vellumora;

model::FormatRowArray SevenRows() {
  model::FormatRowArray rows;
  const char* labels[] = {"No.", "Code:", "Lot", "Batch", "Shelf", "Bin", "Check"};
  for (int r = 0; r < 7; ++r) {
    rows.AddRow();
    model::FormatCell* label = rows.GetCell(r, 0);
    label->text = labels[r];
    label->leading = 1;
    model::FormatCell* value = rows.GetCell(r, 1);
    value->kind = static_cast<uint8_t>(1 + r % 4);
    value->text = value->kind == model::FormatCell::kChangeNumber ? "100~5=4" : "3~6=0";
    value->letter_case = model::FormatCell::kUpperCase;
    value->prezero = 1;
  }
  rows.GetCell(1, 2)->text = "-";
  // Row 2's random letters ask for at least 0 letters: not valid.
  rows.GetCell(1, 1)->text = "0~6=0";
  return rows;
}

VELLUMORA_SHOTS(ShootFormatTools) {
  model::FormatCell digits;
  digits.kind = model::FormatCell::kRandomNumber;
  digits.prezero = 1;
  digits.text = "3~3=0";
  {
    editors::DlgCellProperties dialog(digits, 2, 1, {});
    context.shooter.Shoot(&dialog, "format-cell");
  }
  const model::FormatRowArray rows = SevenRows();
  {
    editors::DlgCheckFormat dialog(rows, {});
    context.shooter.Shoot(&dialog, "format-check");
  }
  {
    editors::DlgModifyLeading dialog([](int, bool) {}, {});
    context.shooter.Shoot(&dialog, "format-leading");
  }
}

}  // namespace
