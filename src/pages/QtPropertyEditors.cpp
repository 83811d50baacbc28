#include "pages/QtPropertyEditors.h"

#include "editors/background/DlgEditBkgnd.h"
#include "editors/border/DlgEditBorder.h"
#include "tools/import_label/DlgImportLabel.h"
#include "util/Units.h"

namespace vellumora::pages {

QtPropertyEditors::QtPropertyEditors(QWidget* parent, const editors::EditorServices& services)
    : parent_(parent), services_(services) {}

bool QtPropertyEditors::EditPlace(model::Place& place) {
  (void)place;
  return false;
}

bool QtPropertyEditors::EditTraceSF(model::TraceSF& trace) {
  (void)trace;
  return false;
}

bool QtPropertyEditors::EditAlign(model::Align& align, bool full_horizontal_list) {
  (void)align;
  (void)full_horizontal_list;
  return false;
}

bool QtPropertyEditors::EditZorder(model::Zorder& zorder) {
  (void)zorder;
  return false;
}

bool QtPropertyEditors::EditBorder(model::Border& border) {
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
  (void)image;
  (void)project_kind;
  (void)index;
  (void)reload;
  return false;
}

bool QtPropertyEditors::ImportLabelSheet(model::Place& place) {
  if (services_.printer_settings == nullptr) return false;
  tools::DlgImportLabel dialog(*services_.printer_settings, services_.dialogs, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  place = dialog.ImportedPlace();
  return true;
}

}  // namespace vellumora::pages
