#pragma once

#include <array>
#include <optional>

#include "editors/EditorDialog.h"
#include "editors/EditorServices.h"
#include "editors/image/ImageEditor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vellumora::controls {
class KeyEdit;
class SplitterBar;
class TextStatic;
class TipBitmapButton;
}  // namespace vellumora::controls

namespace vellumora::render {
class Dc;
}

namespace vellumora::editors {

class DcCanvas;

// "Edit image properties": edits one of the label's Image records: the bitmap (a user file, a
// library tile or a group image), how it fits, its print rectangle, the clip area (typed, or
// dragged with the four bars over the preview) and the transparent colours (picked from the
// bitmap with the right mouse button). "Apply" writes the record and has the caller reload the
// image; Cancel puts back what the record held when the dialog opened.
class DlgEditImage : public EditorDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kUseId = 1166,
    kFileId = 1096,
    kFitId = 1143,
    kClipLeftId = 1144,
    kClipTopId = 1146,
    kClipRightId = 1148,
    kClipBottomId = 1149,
    kPrintLeftId = 1139,
    kPrintTopId = 1140,
    kPrintRightId = 1141,
    kPrintBottomId = 1142,
    kTransparentId = 1189,
    kColorsId = 1228,
    kPickedId = 1230,
    kInfoId = 1147,
    kOpenFileId = 1138,
    kLibraryId = 1151,
    kGroupId = 1153,
    kUnitExchangeId = 1152,
    kUsePickedId = 1231,
    kEditColorId = 1229,
    kAddColorId = 1018,
    kDeleteColorId = 1019,
    kApplyId = 1100,
    kPreviewId = 1064,
  };
  static constexpr int kPreviewWidth = 380;
  static constexpr int kPreviewHeight = 330;

  // project_kind: 0 Single, 1 Multiple, 2 Format; index: the image 0..3. reload is called after
  // every write of the record.
  DlgEditImage(model::Image& image, int32_t project_kind, int32_t index,
               const EditorServices& services, ImageEditor::Reload reload,
               QWidget* parent = nullptr);

  const ImageEditor& Editor() const { return editor_; }
  // The bars over the preview: left, right, top, bottom.
  const std::array<controls::SplitterBar*, 4>& Bars() const { return bars_; }

  // Cancel, Escape and the window's close put the backup back; the dialog still ends with OK
  // when that changed the record, so the caller loads the restored image.
  void reject() override;

 protected:
  void OnOK() override;

 private:
  ImageForm ReadForm() const;
  void ShowForm(const ImageForm& form);
  // The colour list from the record, sorted, with that colour (or that row) selected.
  void ShowColors(std::optional<util::ColorRef> select, int row = 0);
  std::optional<util::ColorRef> SelectedColor() const;
  void UpdateControls();
  void PlaceBars();
  void BarMoved();
  void ClipEntered(controls::KeyEdit* edit);
  void UseToggled(bool checked);
  // After a bitmap was chosen (or failed to load).
  void BitmapChosen(bool loaded);
  void ChooseUserFile();
  void ChooseLibraryImage();
  void ChooseGroupImage();
  void AddColor();
  void EditColor();
  void DeleteColor();
  void UsePickedColor();
  void PickColor(QPoint at);
  void Apply();
  void DrawPreview(render::Dc& dc);
  controls::TipBitmapButton* Button(int id, int bitmap, const char* tip);

  EditorServices services_;
  ImageEditor editor_;
  QCheckBox* use_ = nullptr;
  controls::TextStatic* file_ = nullptr;
  QComboBox* fit_ = nullptr;
  std::array<controls::KeyEdit*, 4> clip_{};
  std::array<QLineEdit*, 4> print_{};
  QCheckBox* transparent_ = nullptr;
  QComboBox* colors_ = nullptr;
  controls::TextStatic* picked_ = nullptr;
  controls::TextStatic* info_ = nullptr;
  controls::TipBitmapButton* open_file_ = nullptr;
  controls::TipBitmapButton* library_ = nullptr;
  controls::TipBitmapButton* group_ = nullptr;
  controls::TipBitmapButton* use_picked_ = nullptr;
  controls::TipBitmapButton* edit_color_ = nullptr;
  controls::TipBitmapButton* add_color_ = nullptr;
  controls::TipBitmapButton* delete_color_ = nullptr;
  DcCanvas* preview_ = nullptr;
  std::array<controls::SplitterBar*, 4> bars_{};
};

}  // namespace vellumora::editors
