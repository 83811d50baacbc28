#pragma once

#include <QRect>

#include "editors/EditorDialog.h"
#include "editors/format/FormatCheckPaging.h"
#include "model/FormatRowArray.h"

class QPainter;

namespace vellumora::controls {
class TipBitmapButton;
}

namespace vellumora::editors {

// "Checking format errors": three rows of the Format project at a time, each a band of five
// cell boxes with the cell's text and properties; a cell whose parameters do not fit its kind
// shows the expected form in red.
class DlgCheckFormat : public EditorDialog {
  Q_OBJECT

 public:
  enum ControlId { kSummaryId = 1119, kDownId = 1012, kUpId = 1118 };
  static constexpr const char* kCaption = "Checking format errors";

  DlgCheckFormat(const model::FormatRowArray& rows, const controls::DialogServices& services,
                 QWidget* parent = nullptr);

  const FormatCheckPaging& Paging() const { return paging_; }
  QRect TableRect() const { return table_; }
  int BandHeight() const { return band_height_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Scroll(bool down);
  void UpdateButtons();
  void ShowErrorSummary();
  void PaintRow(QPainter& painter, int row, int top);
  void PaintCell(QPainter& painter, const QRect& box, const model::FormatCell& cell, int column);

  const model::FormatRowArray& rows_;
  FormatCheckPaging paging_;
  QRect table_;
  int line_height_ = 0;
  int label_width_ = 0;
  int band_height_ = 0;
  controls::TipBitmapButton* summary_ = nullptr;
  controls::TipBitmapButton* down_ = nullptr;
  controls::TipBitmapButton* up_ = nullptr;
};

}  // namespace vellumora::editors
