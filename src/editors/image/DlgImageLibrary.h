#pragma once

#include <optional>

#include "controls/BaseDialog.h"
#include "controls/FileDialogService.h"
#include "editors/image/LibraryPicker.h"
#include "render/dc/DeviceImage.h"
#include "util/Rect.h"

class QScrollBar;

namespace vellumora::editors {

// "Image library": the tiles of the library's base bitmap in a scrolling grid. A click selects
// a tile; OK cuts it into the thumbnail file of the image being edited, "Save as" into a file
// of the user's choice.
class DlgImageLibrary : public controls::BaseDialog {
  Q_OBJECT

 public:
  enum ControlId { kScrollId = 1083, kSaveAsId = 1039 };
  // The grid shows at most this many tile rows at once.
  static constexpr int32_t kGridRows = 7;

  DlgImageLibrary(int32_t project_kind, int32_t index, int32_t tile_row, int32_t tile_column,
                  int32_t scroll, const controls::DialogServices& services,
                  controls::FileDialogService* files, QWidget* parent = nullptr);

  const LibraryPicker& Picker() const { return picker_; }
  // The grid's rectangle in the dialog.
  const util::Rect& Grid() const { return grid_; }

 protected:
  void OnOK() override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Scrolled(int position);

  LibraryPicker picker_;
  render::DeviceImage base_image_;
  util::Rect grid_;
  util::Rect frame_;
  QScrollBar* scroll_bar_ = nullptr;
};

}  // namespace vellumora::editors
