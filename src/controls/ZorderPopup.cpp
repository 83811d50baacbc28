/*
 * A dropdown list of the ten common-property rows, a child of the page, drawn entirely in
 * paintEvent. Create must run before Show: it stores the anchors and the common-properties group,
 * measures the row height and column widths, and sets ready_. Show places the list under anchor 1
 * and grabs the mouse, so the next release anywhere reaches mouseReleaseEvent. That handler may
 * write selected_item into the group, closes the list, and only then emits Picked.
 */
#include "controls/ZorderPopup.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/ControlId.h"
#include "controls/WindowText.h"
#include "model/CommonProps.h"
#include "model/RecordSummaries.h"
#include "platform/QtColor.h"
#include "render/dc/DisplayText.h"
#include "settings/AppBrushes.h"

namespace vellumora::controls {
namespace {

constexpr const char* kMarkNotUsed = "the mark is not used";
const QColor kCellColor(0xF0, 0xF0, 0xF0);
const QColor kThirdLineColor(0xC0, 0xC0, 0xC0);

}  // namespace

ZorderPopup::ZorderPopup(QWidget* page) : QWidget(page) {
  // Starts hidden; it has no size or anchors until Create and Show.
  SetControlId(this, kControlId);
  hide();
}

void ZorderPopup::Create(QWidget* page, QWidget* anchor1, QWidget* anchor2,
                         model::CommonProps* common) {
  // Reparents only when a different page is given; a null page keeps the current parent.
  if (page != nullptr && page != parentWidget()) setParent(page);
  anchor1_ = anchor1;
  anchor2_ = anchor2;
  common_ = common;
  // The cell height of the font (the extent of "ABCDEFGHIJK0123456789") and 5 more.
  item_height_ = fontMetrics().height() + 5;
  QRect first = anchor1->geometry();
  QRect second = anchor2->geometry();
  // The 4 extra pixels match the list's left edge, which Show puts 4 left of anchor 1.
  first_width_ = first.width() + 4;
  // The gap from anchor 1's right edge to anchor 2's left, each taken from its geometry() in its
  // parent's coordinates.
  second_width_ = second.left() - (first.left() + first.width());
  hide();
  // Set last, so Show and paintEvent do nothing until Create has measured.
  ready_ = true;
}

void ZorderPopup::Show() {
  if (!ready_ || anchor1_ == nullptr || anchor2_ == nullptr || parentWidget() == nullptr) return;
  QPoint first = anchor1_->mapTo(parentWidget(), QPoint(0, 0));
  QPoint second = anchor2_->mapTo(parentWidget(), QPoint(0, 0));
  int left = first.x() - 4;
  int top = first.y() + anchor1_->height();
  // Ten rows, plus the three top lines and one bottom border line: a row height of 18 gives 184.
  setGeometry(left, top, second.x() - left, kItemCount * item_height_ + 4);
  raise();
  show();
  repaint();
  // The grab sends the next click to this list even when it lands outside, and that click closes
  // it.
  grabMouse();
}

int ZorderPopup::RowAt(int y, int item_height) {
  // Example with a row height of 18: y 3 to 20 is row 0 and y 21 is row 1, while y 183 and beyond
  // give -1. A height of 0, before Create, also gives -1.
  if (item_height <= 0 || y < kTopLines) return -1;
  int row = (y - kTopLines) / item_height;
  return row < kItemCount ? row : -1;
}

std::string ZorderPopup::RowCaption(int row) {
  if (row == model::CommonProps::kSelectBorder) return "Border";
  if (row == model::CommonProps::kSelectBackground) return "Bkgnd";
  // Rows from the first image row up to the first mark row are images numbered from 1; the rest,
  // up to kItemCount, are marks numbered from 1.
  if (row >= model::CommonProps::kSelectImage1 && row < model::CommonProps::kSelectMark1) {
    return "Image " + std::to_string(row - model::CommonProps::kSelectImage1 + 1);
  }
  if (row >= model::CommonProps::kSelectMark1 && row < kItemCount) {
    return "Mark " + std::to_string(row - model::CommonProps::kSelectMark1 + 1);
  }
  return std::string();
}

std::string ZorderPopup::RowSummary(int row) const {
  if (common_ == nullptr) return std::string();
  if (row == model::CommonProps::kSelectBorder) return model::Describe(common_->border);
  if (row == model::CommonProps::kSelectBackground) return model::Describe(common_->bkgnd);
  // Any row other than border or background is tried as an image first; only rows for which
  // GetImage yields nothing reach the mark check.
  if (const model::Image* image = common_->GetImage(row - model::CommonProps::kSelectImage1)) {
    return model::Describe(*image);
  }
  if (row >= model::CommonProps::kSelectMark1 && row < kItemCount) return kMarkNotUsed;
  return std::string();
}

void ZorderPopup::Close() {
  hide();
  releaseMouse();
  // The parent repaints so the area the list covered is redrawn.
  if (parentWidget() != nullptr) parentWidget()->update();
}

void ZorderPopup::mouseReleaseEvent(QMouseEvent* event) {
  QPoint at = event->position().toPoint();
  // A release outside the list still closes it, without a pick.
  int row = rect().contains(at) ? RowAt(at.y(), item_height_) : -1;
  // Choosing the row that is already selected closes the list without a signal.
  bool picked = row >= 0 && common_ != nullptr && row != common_->selected_item;
  if (picked) common_->selected_item = row;
  Close();
  // Emitted after Close, so handlers see the list hidden and the mouse released.
  if (picked) emit Picked();
}

void ZorderPopup::paintEvent(QPaintEvent*) {
  if (!ready_) return;
  QPainter painter(this);
  const int w = width();
  const int h = height();
  const QColor face = palette().color(QPalette::Button);
  painter.setPen(palette().color(QPalette::Dark));
  // The three lines fill y 0 to 2, which is why rows start at kTopLines.
  painter.drawLine(0, 0, w - 1, 0);
  painter.setPen(face);
  painter.drawLine(0, 1, w - 1, 1);
  painter.setPen(kThirdLineColor);
  painter.drawLine(0, 2, w - 1, 2);

  const int rows_top = kTopLines;
  const int rows_height = h - rows_top;
  // A one-pixel face-coloured column at first_width_ - 1 separates captions from summaries.
  const int gap_left = first_width_ - 1;
  painter.fillRect(0, rows_top, gap_left, rows_height, kCellColor);
  painter.fillRect(gap_left, rows_top, 1, rows_height, face);
  painter.fillRect(first_width_, rows_top, w - first_width_, rows_height, kCellColor);

  const QColor selected = platform::ToQColor(settings::AppBrushes::FaceBrush);
  for (int row = 0; row < kItemCount; ++row) {
    int top = rows_top + row * item_height_;
    QRect caption(0, top, gap_left, item_height_);
    QRect summary(first_width_, top, w - first_width_, item_height_);
    // The selected row's cells take the face brush; other rows keep the cell colour filled above.
    if (common_ != nullptr && row == common_->selected_item) {
      painter.fillRect(caption, selected);
      painter.fillRect(summary, selected);
    }
    painter.setPen(Qt::black);
    painter.drawText(caption.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     render::DecodeDisplayText(RowCaption(row)));
    painter.drawText(summary, Qt::AlignCenter | Qt::TextSingleLine,
                     render::DecodeDisplayText(RowSummary(row)));
    // The pen is still black here, so each row's last pixel line is its separator.
    painter.drawLine(0, top + item_height_ - 1, w - 1, top + item_height_ - 1);
  }
  painter.setPen(Qt::black);
  // Left, bottom and right edges are black; the top edge is the dark line drawn first.
  painter.drawLine(0, 0, 0, h - 1);
  painter.drawLine(0, h - 1, w - 1, h - 1);
  painter.drawLine(w - 1, h - 1, w - 1, 0);
}

}  // namespace vellumora::controls
