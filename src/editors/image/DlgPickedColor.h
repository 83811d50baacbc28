#pragma once

#include "controls/BaseDialog.h"
#include "editors/image/ImageEditor.h"
#include "util/ColorRef.h"

class QRadioButton;

namespace vellumora::editors {

class DcCanvas;

// "Use picked color": shows the colour picked from the bitmap and asks whether it is added to
// the transparent colours or replaces the selected one. Adding is offered only while the list
// has room.
class DlgPickedColor : public controls::BaseDialog {
  Q_OBJECT

 public:
  enum ControlId { kAddId = 1232, kReplaceId = 1233, kSwatchId = 1064 };

  DlgPickedColor(util::ColorRef color, bool may_add, const controls::DialogServices& services,
                 QWidget* parent = nullptr);

  ImageEditor::PickedUse Choice() const { return choice_; }

 protected:
  void OnOK() override;

 private:
  util::ColorRef color_;
  ImageEditor::PickedUse choice_ = ImageEditor::PickedUse::kAdd;
  QRadioButton* add_ = nullptr;
  QRadioButton* replace_ = nullptr;
  DcCanvas* swatch_ = nullptr;
};

}  // namespace vellumora::editors
