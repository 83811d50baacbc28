/*
 * Implements each property editor with a dialog built on the stack over parent_ and run modally
 * with exec. Accepted becomes true. The dialogs receive the caller's records and the editor
 * services. CheckFormat and ModifyLeading ignore the dialog's result. ImportLabelSheet writes the
 * place only after acceptance. Several editors share one dialog class with different arguments, as
 * with the print range and the z-order.
 */
#include "pages/QtPropertyEditors.h"

#include <QApplication>

#include "editors/align/DlgEditAlign.h"
#include "editors/background/DlgEditBkgnd.h"
#include "editors/border/DlgEditBorder.h"
#include "editors/format/DlgCellProperties.h"
#include "editors/format/DlgCheckFormat.h"
#include "editors/format/DlgModifyLeading.h"
#include "editors/image/DlgEditImage.h"
#include "editors/place/DlgEditPlace.h"
#include "editors/trace/DlgTrace.h"
#include "editors/trace/DlgTraceMultiple.h"
#include "editors/zorder/DlgEditZorder.h"
#include "model/Base.h"
#include "tools/import_label/DlgImportLabel.h"
#include "util/Units.h"

namespace vellumora::pages {

QtPropertyEditors::QtPropertyEditors(QWidget* parent, const editors::EditorServices& services)
    : parent_(parent), services_(services) {}

bool QtPropertyEditors::EditPlace(model::Place& place) {
  editors::DlgEditPlace dialog(place, services_, parent_);
  return dialog.exec() == QDialog::Accepted;
}

bool QtPropertyEditors::EditTraceSF(model::TraceSF& trace, render::SheetGrid sheet) {
  // DlgTrace serves both print ranges: true here for a Single project, false in EditFormatTrace.
  editors::DlgTrace dialog(trace, true, sheet, services_.dialogs, parent_);
  return dialog.exec() == QDialog::Accepted;
}

bool QtPropertyEditors::EditAlign(model::Align& align, bool full_horizontal_list) {
  // The dialog takes the opposite flag, a restricted list, so the caller's choice is negated.
  editors::DlgEditAlign dialog(align, !full_horizontal_list, services_.dialogs, parent_);
  return dialog.exec() == QDialog::Accepted;
}

// Without the project, a project of default records names the items and their use.
bool QtPropertyEditors::EditZorder(model::Zorder& zorder) {
  // This delegates to EditProjectZorder, so both z-order editors open the same dialog.
  const model::Base defaults;
  return EditProjectZorder(zorder, defaults);
}

bool QtPropertyEditors::EditBorder(model::Border& border) {
  // With no label size the dialog checks no adjustment against a label.
  editors::DlgEditBorder dialog(border, std::nullopt, services_.dialogs, parent_);
  return dialog.exec() == QDialog::Accepted;
}

bool QtPropertyEditors::EditBorderOfLabel(model::Border& border, double label_width_mm,
                                          double label_height_mm) {
  const editors::BorderEditor::LabelSize label{util::MmToHundredthsInch(label_width_mm),
                                               util::MmToHundredthsInch(label_height_mm)};
  editors::DlgEditBorder dialog(border, label, services_.dialogs, parent_);
  return dialog.exec() == QDialog::Accepted;
}

bool QtPropertyEditors::EditBackground(model::Border& border, model::Bkgnd& bkgnd, MainPage& page,
                                       double label_width_mm, double label_height_mm) {
  (void)page;
  editors::DlgEditBkgnd dialog(border, bkgnd, label_width_mm, label_height_mm, services_, parent_);
  return dialog.exec() == QDialog::Accepted;
}

bool QtPropertyEditors::EditImage(model::Image& image, int project_kind, int index,
                                  const ImageReload& reload) {
  // Opened from the preview sheet too: the editor belongs over whichever window is modal now.
  QWidget* modal = QApplication::activeModalWidget();
  editors::DlgEditImage dialog(image, project_kind, index, services_, reload,
                               modal != nullptr ? modal : parent_.data());
  return dialog.exec() == QDialog::Accepted;
}

bool QtPropertyEditors::ImportLabelSheet(model::Place& place) {
  // Without printer settings the dialog does not open and the place is untouched.
  if (services_.printer_settings == nullptr) return false;
  tools::DlgImportLabel dialog(*services_.printer_settings, services_.dialogs, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The imported place replaces the whole record, and only after OK.
  place = dialog.ImportedPlace();
  return true;
}

bool QtPropertyEditors::EditFormatTrace(model::TraceSF& trace, render::SheetGrid sheet) {
  editors::DlgTrace dialog(trace, false, sheet, services_.dialogs, parent_);
  return dialog.exec() == QDialog::Accepted;
}

bool QtPropertyEditors::EditTraceMultiple(model::TraceM& trace, render::SheetGrid sheet) {
  editors::DlgTraceMultiple dialog(trace, sheet, services_.dialogs, parent_);
  return dialog.exec() == QDialog::Accepted;
}

bool QtPropertyEditors::EditProjectZorder(model::Zorder& zorder, const model::Base& project) {
  editors::DlgEditZorder dialog(zorder, project, services_.dialogs, parent_);
  return dialog.exec() == QDialog::Accepted;
}

bool QtPropertyEditors::EditFormatCell(model::FormatCell& cell, int row, int column) {
  editors::DlgCellProperties dialog(cell, row, column, services_.dialogs, parent_);
  return dialog.exec() == QDialog::Accepted;
}

void QtPropertyEditors::CheckFormat(const model::FormatRowArray& rows) {
  editors::DlgCheckFormat dialog(rows, services_.dialogs, parent_);
  // The check only displays the rows, so its result is ignored.
  dialog.exec();
}

void QtPropertyEditors::ModifyLeading(const std::function<void(int column, bool on)>& set_leading) {
  // The dialog calls set_leading for each action the user confirms, so changes happen during exec,
  // not after it.
  editors::DlgModifyLeading dialog(set_leading, services_.dialogs, parent_);
  dialog.exec();
}

}  // namespace vellumora::pages
