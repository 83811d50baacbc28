/*
 * A widget that hands its painting to a function set by its owner, through a WidgetDc. It reports
 * left double-clicks and right presses as signals.
 */
#include "editors/DcCanvas.h"

#include <QMouseEvent>

#include "render/dc/WidgetDc.h"

namespace vellumora::editors {

DcCanvas::DcCanvas(QWidget* parent) : QWidget(parent) {}

void DcCanvas::SetPainter(Painter painter) {
  painter_ = std::move(painter);
  update();
}

void DcCanvas::paintEvent(QPaintEvent*) {
  // Without a painter, nothing is drawn.
  if (!painter_) return;
  render::WidgetDc dc(this);
  painter_(dc);
}

void DcCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked(event->position().toPoint());
  // Both mouse handlers then pass the event on to QWidget's default handling.
  QWidget::mouseDoubleClickEvent(event);
}

void DcCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) emit RightPressed(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

}  // namespace vellumora::editors
