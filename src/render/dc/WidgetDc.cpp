/*
 * Draws on a widget through a painter this context owns, begun in the constructor and ended in the
 * destructor.
 */
#include "render/dc/WidgetDc.h"

#include <QWidget>

namespace vellumora::render {
namespace {

DeviceCaps WidgetCaps(QWidget* widget) {
  DeviceCaps caps = ScreenDeviceCaps(widget->screen());
  caps.log_pixels_x = widget->logicalDpiX();
  caps.log_pixels_y = widget->logicalDpiY();
  return caps;
}

}  // namespace

WidgetDc::WidgetDc(QWidget* widget) : PainterDc(WidgetCaps(widget)) {
  if (painter_.begin(widget)) SetPainter(&painter_);
}

WidgetDc::~WidgetDc() {
  // The painter is detached from the base before it is ended.
  SetPainter(nullptr);
  if (painter_.isActive()) painter_.end();
}

}  // namespace vellumora::render
