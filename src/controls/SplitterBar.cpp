/*
 * A draggable divider widget. A left-button press starts a drag and grabs the mouse. Each move
 * then re-places the bar under the pointer through BarRectAt. The release ends the drag and emits
 * Moved so the owner can lay out its panes.
 */
#include "controls/SplitterBar.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/ControlId.h"

namespace vellumora::controls {

SplitterBar::SplitterBar(QWidget* owner, bool vertical) : QWidget(owner), vertical_(vertical) {
  SetControlId(this, kControlId);
  setCursor(vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
  // A 3 by 3 rectangle until the owner places the bar.
  setGeometry(0, 0, 3, 3);
  show();
}

QRect SplitterBar::BarRectAt(bool vertical, const QPoint& position, const QRect& current) {
  if (vertical) return QRect(position.x() - 1, current.top(), 2, current.height());
  return QRect(current.left(), position.y() - 1, current.width(), 2);
}

void SplitterBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (vertical_) {
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(Qt::black);
    painter.drawLine(1, 0, 1, height() - 1);
  } else {
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(Qt::black);
    painter.drawLine(0, 1, width() - 1, 1);
  }
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  grabMouse();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // The event position is in bar coordinates and BarRectAt wants owner coordinates: a pointer at
  // bar x 1 with the bar at x 40 maps to 41, giving a bar with its left edge at 40.
  QPoint in_owner = mapToParent(event->position().toPoint());
  setGeometry(BarRectAt(vertical_, in_owner, geometry()));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  releaseMouse();
  emit Moved(this);
}

}  // namespace vellumora::controls
