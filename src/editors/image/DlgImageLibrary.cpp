/*
 * Shows the image library as one scrollable grid of tiles and lets the user pick one.
 * LibraryPicker keeps the library bitmap, the selected row and column, and the first row shown.
 * The dialog turns clicks, Page keys and scroll bar moves into picker calls and repaints. The
 * constructor sizes the grid from the picker's columns and rows (at most kGridRows at once) and
 * places the frame, scroll bar and buttons by hand in a fixed-size window. The library bitmap
 * becomes a device image once, and paintEvent copies only the rows in view.
 */
#include "editors/image/DlgImageLibrary.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "editors/EditorDialog.h"
#include "editors/polygon/PolygonPreview.h"
#include "render/dc/Brush.h"
#include "render/dc/DrawingHelpers.h"
#include "render/dc/WidgetDc.h"
#include "util/Thumbnails.h"

namespace vellumora::editors {
namespace {

// Pixel layout of the fixed window: the grid's inset from the edges, the frame around the grid,
// and the size and spacing of the buttons.
constexpr int32_t kGridInset = 25;
constexpr int32_t kFrameMargin = 9;
constexpr int32_t kButtonWidth = 80;
constexpr int32_t kButtonHeight = 26;
constexpr int32_t kButtonGap = 10;
constexpr util::ColorRef kRed = 0x0000FF;

// Moves every side outward by the same amount, and a negative amount shrinks the rectangle.
util::Rect Grown(const util::Rect& rect, int32_t by) {
  return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

}  // namespace

DlgImageLibrary::DlgImageLibrary(int32_t project_kind, int32_t index, int32_t tile_row,
                                 int32_t tile_column, int32_t scroll,
                                 const controls::DialogServices& services,
                                 controls::FileDialogService* files, QWidget* parent)
    : BaseDialog(parent, services, LibraryPicker::kHelpTopic),
      picker_(project_kind, index, tile_row, tile_column, scroll, services.messages, files) {
  setWindowTitle("Image library");
  RemoveCloseCommand();
  // Without a loaded library base_image_ stays empty, and paintEvent stops after the frames.
  if (picker_.Loaded()) base_image_ = render::DeviceImage::FromDib(picker_.Base());

  // The grid is as tall as the library when that is shorter than the most rows shown at once.
  const int32_t columns = picker_.Loaded() ? picker_.Columns() : 8;
  const int32_t rows = picker_.Loaded() ? std::min(picker_.Rows(), kGridRows) : kGridRows;
  const int32_t grid_height = rows * util::kTilePixels;
  // grid_height is a whole number of tiles, so the visible rows equal rows, e.g. a three-row
  // library shorter than kGridRows shows exactly three.
  picker_.SetVisibleRows(grid_height / util::kTilePixels);
  // Room for the three buttons above the middle; a short grid is centred in it.
  const int32_t height =
      std::max(grid_height + 2 * kGridInset, 2 * (3 * kButtonHeight + 2 * kButtonGap + kGridInset));
  // Any spare height is split evenly above and below the grid.
  const int32_t grid_top = (height - grid_height) / 2;
  grid_ = {kGridInset, grid_top, kGridInset + columns * util::kTilePixels, grid_top + grid_height};
  frame_ = Grown(grid_, kFrameMargin);

  scroll_bar_ = NewControl<QScrollBar>(kScrollId, Qt::Vertical, this);
  const int32_t bar_width = scroll_bar_->sizeHint().width();
  scroll_bar_->setGeometry(frame_.right + 2, frame_.top, bar_width, frame_.Height());
  // Values count rows: the maximum is the last row index and a page is the rows in view, so the
  // value is the first row shown.
  scroll_bar_->setRange(0, picker_.Loaded() ? picker_.Rows() - 1 : 0);
  scroll_bar_->setPageStep(picker_.VisibleRows());
  scroll_bar_->setValue(picker_.Scroll());
  scroll_bar_->setVisible(picker_.ScrollBarNeeded());
  connect(scroll_bar_, &QScrollBar::valueChanged, this, &DlgImageLibrary::Scrolled);

  // The scroll bar's width is kept free even when the bar is hidden.
  const int32_t buttons_left = frame_.right + 2 + bar_width + 20;
  setFixedSize(buttons_left + kButtonWidth + 20, height);
  // OK ends at half the height; "Save as" and Cancel stand above it.
  QPushButton* ok = MakeOkButton();
  ok->setGeometry(buttons_left, height / 2 - kButtonHeight, kButtonWidth, kButtonHeight);
  auto* save_as = NewControl<QPushButton>(kSaveAsId, "Save as", this);
  save_as->setGeometry(buttons_left, ok->y() - kButtonGap - kButtonHeight, kButtonWidth,
                       kButtonHeight);
  connect(save_as, &QPushButton::clicked, this, [this] { picker_.SaveAs(); });
  QPushButton* cancel = MakeCancelButton();
  cancel->setGeometry(buttons_left, save_as->y() - kButtonGap - kButtonHeight, kButtonWidth,
                      kButtonHeight);
  // Help stands alone at the bottom, one inset above the window edge.
  HelpButton()->setGeometry(buttons_left, height - kGridInset - kButtonHeight, kButtonWidth,
                            kButtonHeight);
}

void DlgImageLibrary::Scrolled(int position) {
  // Repaints only when the picker reports that the first row shown actually changed.
  if (picker_.ScrollTo(position)) update();
}

void DlgImageLibrary::OnOK() {
  if (picker_.Ok()) accept();
}

void DlgImageLibrary::paintEvent(QPaintEvent*) {
  render::WidgetDc dc(this);
  Draw3dFrame(dc, Grown(frame_, 2), 0x000000, 0xFFFFFF);
  Draw3dFrame(dc, Grown(frame_, 1), 0x000000, 0xFFFFFF);
  if (!picker_.Loaded()) return;
  // Copies DrawnRows tile rows from the library bitmap, starting at pixel row Scroll *
  // kTilePixels, e.g. a scroll of 2 starts two tiles down.
  const int32_t drawn = picker_.DrawnRows();
  const int32_t first = picker_.Scroll() * util::kTilePixels;
  render::DrawDib(dc, base_image_, grid_.left, grid_.top, grid_.right,
                  grid_.top + drawn * util::kTilePixels, 0, first, picker_.Base().Width(),
                  first + drawn * util::kTilePixels);
  // The selection frame is drawn only when the selected row lies within the rows shown.
  if (!picker_.SelectedRowVisible()) return;
  const int32_t left = grid_.left + picker_.TileColumn() * util::kTilePixels;
  // The selected row is placed relative to the first row shown.
  const int32_t top = grid_.top + (picker_.TileRow() - picker_.Scroll()) * util::kTilePixels;
  const util::Rect cell{left, top, left + util::kTilePixels, top + util::kTilePixels};
  // Three nested frames, one to three pixels outside the cell, all in red, give a solid
  // three-pixel border that leaves the tile itself uncovered.
  for (int32_t out = 1; out <= 3; ++out) Draw3dFrame(dc, Grown(cell, out), kRed, kRed);
}

void DlgImageLibrary::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // The test is half-open, so a click on the right or bottom edge misses. SelectAt gets
  // grid-relative pixels, and the base handler runs in every case.
  if (event->button() == Qt::LeftButton && at.x() >= grid_.left && at.x() < grid_.right &&
      at.y() >= grid_.top && at.y() < grid_.bottom &&
      picker_.SelectAt(at.x() - grid_.left, at.y() - grid_.top)) {
    update();
  }
  BaseDialog::mousePressEvent(event);
}

void DlgImageLibrary::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
    // PageUp and PageDown move one page of rows in view, and the scroll bar is set to match. These
    // keys never reach the base handler.
    const int32_t step =
        event->key() == Qt::Key_PageUp ? -picker_.VisibleRows() : picker_.VisibleRows();
    if (picker_.ScrollBy(step)) {
      scroll_bar_->setValue(picker_.Scroll());
      update();
    }
    return;
  }
  BaseDialog::keyPressEvent(event);
}

}  // namespace vellumora::editors
