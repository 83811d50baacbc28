/*
 * Paints a one-pixel bevel with four fillRect calls.
 */
#include "pages/preview/Frame3d.h"

#include <QPainter>

namespace vellumora::pages {

void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& top_left,
                const QColor& bottom_right) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  const int x = rect.x();
  const int y = rect.y();
  const int w = rect.width();
  const int h = rect.height();
  // Top and left stop one pixel short, so the bottom-right colour takes the two shared corner
  // pixels. An empty or negative rectangle draws nothing.
  painter.fillRect(QRect(x, y, w - 1, 1), top_left);
  painter.fillRect(QRect(x, y, 1, h - 1), top_left);
  painter.fillRect(QRect(x + w - 1, y, 1, h), bottom_right);
  painter.fillRect(QRect(x, y + h - 1, w, 1), bottom_right);
}

}  // namespace vellumora::pages
