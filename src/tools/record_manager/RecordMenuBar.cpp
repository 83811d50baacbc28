/*
 * Draws a row of menu titles, each in a fixed-width slot followed by a kGap gap, and pops the
 * clicked slot's menu up beneath it. AddMenu appends an item with its menu, and ItemRect lays the
 * slots out from the left by summing widths and gaps. paintEvent, mousePressEvent and PopupItem
 * all place items through ItemRect, so what is drawn and what is hit always agree. hot_ marks the
 * item whose menu is open while exec runs, and goes back to -1 when exec returns.
 */
#include "tools/record_manager/RecordMenuBar.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace vellumora::tools {

RecordMenuBar::RecordMenuBar(QWidget* parent) : QWidget(parent) {
  // The captions are sized for the small proportional font of dialogs: in the larger default
  // font "Ascend-Sort" would not fit its 70 pixels.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
}

QMenu* RecordMenuBar::AddMenu(const QString& title, int width) {
  auto* menu = new QMenu(title, this);
  items_.push_back({title, width, menu});
  update();
  return menu;
}

QRect RecordMenuBar::ItemRect(int item) const {
  int left = 0;
  // The item must be in [0, ItemCount()): there is no bounds check. Example: with widths 50 and
  // 70, item 1 starts at 50 + 8 = 58.
  for (int i = 0; i < item; ++i) left += items_[static_cast<size_t>(i)].width + kGap;
  return QRect(left, 0, items_[static_cast<size_t>(item)].width, height());
}

QSize RecordMenuBar::sizeHint() const {
  int width = 0;
  // Every item counts its trailing gap, so widths 50 and 70 give a width of 136; the height is the
  // font's height plus 8 pixels.
  for (const Item& item : items_) width += item.width + kGap;
  return QSize(width, fontMetrics().height() + 8);
}

void RecordMenuBar::PopupItem(int item) {
  if (item < 0 || item >= ItemCount()) return;
  hot_ = item;
  // repaint paints at once, so the sunken frame is already drawn before exec starts its own event
  // loop.
  repaint();
  // The menu opens one pixel below the item's bottom-left corner, in screen coordinates; exec
  // returns only when the menu closes.
  Menu(item)->exec(mapToGlobal(ItemRect(item).bottomLeft() + QPoint(0, 1)));
  hot_ = -1;
  update();
}

void RecordMenuBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int i = 0; i < ItemCount(); ++i) {
    const QRect rect = ItemRect(i);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                     items_[static_cast<size_t>(i)].title);
    if (i != hot_) continue;
    // Sunken: dark above and on the left, light below and on the right.
    const QRect frame = rect.adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
  }
}

void RecordMenuBar::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < ItemCount(); ++i) {
    // position() is relative to the widget, and the gaps belong to no item, so a click in a gap
    // opens nothing.
    if (ItemRect(i).contains(event->position().toPoint())) {
      PopupItem(i);
      return;
    }
  }
}

}  // namespace vellumora::tools
