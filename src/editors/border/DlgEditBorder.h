#pragma once

#include <array>
#include <optional>

#include "editors/EditorDialog.h"
#include "editors/border/BorderEditor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vellumora::controls {
class TextStatic;
class TipBitmapButton;
}  // namespace vellumora::controls

namespace vellumora::editors {

// "Edit border properties": edits a Border record in place. OK writes it when something
// changed (points written by the two polygon editors count); Cancel, Escape and the window's
// close leave the record as the editor found it.
class DlgEditBorder : public EditorDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kUseId = 1145,
    kShapeId = 1247,
    kThicknessId = 1011,
    kGapId = 1037,
    kCountId = 1035,
    kColorId = 1065,
    kColorButtonId = 1017,
    kCornerWidthId = 1015,
    kCornerHeightId = 1016,
    kSlashTopLeftId = 1273,  // then top-right, bottom-left, bottom-right
    kAdjustLeftId = 1237,    // then top, right, bottom
    kAdjustBackgroundId = 1241,
    kAdjustImagesId = 1242,
    kPointsId = 1066,
    kUserPolygonId = 1019,
    kLibraryId = 1020,
  };

  DlgEditBorder(model::Border& border, std::optional<BorderEditor::LabelSize> label,
                const controls::DialogServices& services, QWidget* parent = nullptr);

 public slots:
  void reject() override;

 protected:
  void OnOK() override;

 private:
  void ShowForm(const BorderForm& form);
  BorderForm ReadForm() const;
  void UpdateControls();
  void ShapeChosen();
  void EditUserPolygon();
  void LoadFromLibrary();

  BorderEditor editor_;
  QCheckBox* use_ = nullptr;
  QComboBox* shape_ = nullptr;
  QLineEdit* thickness_ = nullptr;
  QLineEdit* gap_ = nullptr;
  QLineEdit* count_ = nullptr;
  controls::TextStatic* color_ = nullptr;
  controls::TipBitmapButton* color_button_ = nullptr;
  QLineEdit* corner_width_ = nullptr;
  QLineEdit* corner_height_ = nullptr;
  std::array<QCheckBox*, 4> slash_{};
  std::array<QLineEdit*, 4> adjust_{};
  QCheckBox* adjust_background_ = nullptr;
  QCheckBox* adjust_images_ = nullptr;
  controls::TextStatic* points_ = nullptr;
  controls::TipBitmapButton* user_polygon_ = nullptr;
  controls::TipBitmapButton* library_ = nullptr;
};

}  // namespace vellumora::editors
