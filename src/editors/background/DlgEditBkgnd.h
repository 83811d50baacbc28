#pragma once

#include "editors/EditorDialog.h"
#include "editors/EditorServices.h"
#include "editors/background/BackgroundEditor.h"
#include "model/Border.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vellumora::controls {
class TextStatic;
class TipBitmapButton;
}  // namespace vellumora::controls

namespace vellumora::render {
class Dc;
}

namespace vellumora::editors {

class DcCanvas;

// "Edit Background properties": edits a Bkgnd record, previewing the background inside the
// label's border shape as the labels draw it. OK writes the record when it changed.
class DlgEditBkgnd : public EditorDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kUseId = 1177,
    kStyleId = 1178,
    kSolidColorId = 1171,
    kSolidButtonId = 1179,
    kHatchId = 1109,
    kHatchColorId = 1172,
    kHatchButtonId = 1019,
    kPatternId = 1110,
    kForeColorId = 1173,
    kForeButtonId = 1020,
    kBackColorId = 1174,
    kBackButtonId = 1021,
    kMirrorId = 1181,
    kFlipId = 1182,
    kUserFileId = 1096,
    kUserButtonId = 1018,
    kRingId = 1192,
    kPreferGapId = 1193,
    kPreviewId = 1064,
  };

  // The border and the label's size (mm) shape the preview only.
  DlgEditBkgnd(const model::Border& border, model::Bkgnd& bkgnd, double label_width_mm,
               double label_height_mm, const EditorServices& services, QWidget* parent = nullptr);

 protected:
  void OnOK() override;

 private:
  void ShowForm(const BkgndForm& form);
  BkgndForm ReadForm() const;
  void UpdateControls();
  void ChooseUserPattern();
  void DrawPreview(render::Dc& dc);
  // A colour button over its colour text; the preview follows the chosen colour.
  controls::TipBitmapButton* ColorButton(QWidget* parent, int id, const char* tip,
                                         controls::TextStatic* text);

  const model::Border& border_;
  BackgroundEditor editor_;
  int32_t label_width_ = 0;
  int32_t label_height_ = 0;
  QCheckBox* use_ = nullptr;
  QComboBox* style_ = nullptr;
  controls::TextStatic* solid_color_ = nullptr;
  controls::TipBitmapButton* solid_button_ = nullptr;
  QComboBox* hatch_ = nullptr;
  controls::TextStatic* hatch_color_ = nullptr;
  controls::TipBitmapButton* hatch_button_ = nullptr;
  QComboBox* pattern_ = nullptr;
  controls::TextStatic* fore_color_ = nullptr;
  controls::TipBitmapButton* fore_button_ = nullptr;
  controls::TextStatic* back_color_ = nullptr;
  controls::TipBitmapButton* back_button_ = nullptr;
  QCheckBox* mirror_ = nullptr;
  QCheckBox* flip_ = nullptr;
  controls::TextStatic* user_file_ = nullptr;
  controls::TipBitmapButton* user_button_ = nullptr;
  QLineEdit* ring_ = nullptr;
  QCheckBox* prefer_gap_ = nullptr;
  DcCanvas* preview_ = nullptr;
};

}  // namespace vellumora::editors
