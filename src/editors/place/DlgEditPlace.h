#pragma once

#include <array>

#include "editors/EditorDialog.h"
#include "editors/EditorServices.h"
#include "editors/place/PlaceEditor.h"

class QLineEdit;

namespace vellumora::controls {
class TipBitmapButton;
}

namespace vellumora::editors {

// "Edit place properties": the margins, label size and gaps of a sheet, in millimetres. OK
// writes them into the record; Cancel, Escape and the window's close leave it alone. The
// ruler button shows the program's unit converter beside the editor.
class DlgEditPlace : public EditorDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kMarginLeftId = 1026,
    kMarginTopId = 1018,
    kLabelWidthId = 1019,
    kLabelHeightId = 1028,
    kGapXId = 1021,
    kGapYId = 1022,
    kUnitExchangeId = 1152,
  };

  DlgEditPlace(model::Place& place, const EditorServices& services, QWidget* parent = nullptr);

 protected:
  void OnOK() override;

 private:
  PlaceForm ReadForm() const;

  PlaceEditor editor_;
  std::function<void()> show_unit_exchange_;
  std::array<QLineEdit*, 6> lengths_{};
  controls::TipBitmapButton* unit_exchange_ = nullptr;
};

}  // namespace vellumora::editors
