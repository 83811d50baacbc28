/*
 * Builds the "Use picked color" dialog: a rounded swatch painted in the picked colour next to an
 * add button and a replace button, and turns the checked button into the choice on OK. When adding
 * is not allowed, the choice starts as replace and the add button is disabled. Choice() keeps its
 * starting value unless OK is pressed.
 */
#include "editors/image/DlgPickedColor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editors/DcCanvas.h"
#include "editors/EditorDialog.h"
#include "render/dc/Brush.h"
#include "render/dc/Dc.h"
#include "render/dc/Pen.h"

namespace vellumora::editors {

DlgPickedColor::DlgPickedColor(util::ColorRef color, bool may_add,
                               const controls::DialogServices& services, QWidget* parent)
    : BaseDialog(parent, services, ImageEditor::kHelpTopic), color_(color) {
  setWindowTitle("Use picked color");
  swatch_ = NewControl<DcCanvas>(kSwatchId, this);
  swatch_->setFixedSize(120, 60);
  swatch_->SetPainter([this](render::Dc& dc) {
    const render::Pen pen = render::Pen::Solid(1, color_);
    const render::Brush brush = render::Brush::Solid(color_);
    // The pen and brush that were selected before are put back after drawing, so the painter
    // leaves the device context as it found it.
    const render::Pen old_pen = dc.SelectPen(pen);
    const render::Brush old_brush = dc.SelectBrush(brush);
    dc.RoundRect(0, 0, swatch_->width(), swatch_->height(), 10, 10);
    dc.SelectBrush(old_brush);
    dc.SelectPen(old_pen);
  });
  add_ = NewControl<QRadioButton>(kAddId, "Add as new color", this);
  replace_ = NewControl<QRadioButton>(kReplaceId, "Replace selected color", this);
  // The choice is forced to replace before a button is checked below, so the disabled add button
  // is never the checked one.
  if (!may_add) {
    choice_ = ImageEditor::PickedUse::kReplace;
    add_->setEnabled(false);
  }
  (choice_ == ImageEditor::PickedUse::kAdd ? add_ : replace_)->setChecked(true);

  auto* choices = new QVBoxLayout();
  choices->addWidget(add_);
  choices->addWidget(replace_);
  auto* top = new QHBoxLayout();
  top->addWidget(swatch_);
  top->addLayout(choices);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(MakeCancelButton());
  buttons->addWidget(MakeOkButton());
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
}

void DlgPickedColor::OnOK() {
  // The choice is read from the buttons only here; a cancelled dialog leaves choice_ at its
  // starting value.
  choice_ = replace_->isChecked() ? ImageEditor::PickedUse::kReplace : ImageEditor::PickedUse::kAdd;
  accept();
}

}  // namespace vellumora::editors
