/*
 * Adds three ticked check boxes in one row under the file type box, and copies their state into
 * the choices of an accepted result.
 */
#include "controls/NewProjectFileDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace vellumora::controls {
namespace {

QCheckBox* MakeBox(const char* text, const char* name, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromLatin1(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  // Every box starts ticked, as the defaults of NewProjectChoices are.
  box->setChecked(true);
  return box;
}

}  // namespace

NewProjectFileDialog::NewProjectFileDialog(QWidget* owner, const FileDialogRequest& request)
    : HookFileDialog(owner, request) {
  auto* row = new QWidget(this);
  row->setObjectName("newProjectChoices");
  auto* boxes = new QHBoxLayout(row);
  boxes->setContentsMargins(0, 0, 0, 0);
  // The row shows border, background, image; Result reads each box through its own pointer, so the
  // row's order does not change the choices.
  use_border_ = MakeBox("Use border", "useBorder", row);
  use_background_ = MakeBox("Use background", "useBackground", row);
  use_image_ = MakeBox("Use image", "useImage", row);
  boxes->addWidget(use_border_);
  boxes->addWidget(use_background_);
  boxes->addWidget(use_image_);
  boxes->addStretch(1);
  AddExtraRow(row);
}

FileDialogResult NewProjectFileDialog::Result() const {
  FileDialogResult chosen = HookFileDialog::Result();
  // A cancelled result keeps the default choices, all true.
  if (chosen.accepted) {
    chosen.choices.use_border = use_border_->isChecked();
    chosen.choices.use_image = use_image_->isChecked();
    chosen.choices.use_background = use_background_->isChecked();
  }
  return chosen;
}

}  // namespace vellumora::controls
