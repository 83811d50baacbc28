/*
 * Draws the window icon at 16, 32 and 48 pixels: a white, outlined page holding two columns of
 * three blue rounded labels. The shapes are laid out on a 16-unit grid that is scaled for each
 * size.
 */
#include "app/SheetIcon.h"

#include <QPainter>
#include <QPixmap>

namespace vellumora::app {

QIcon SheetIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // One unit is one pixel of the 16-pixel design, so at 48 pixels every coordinate and the pen
    // width triple.
    double unit = size / 16.0;
    painter.setPen(QPen(QColor(60, 60, 60), unit));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(2.5 * unit, 0.5 * unit, 11 * unit, 15 * unit));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(31, 78, 158));
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 2; ++column) {
        painter.drawRoundedRect(
            QRectF((4 + column * 5) * unit, (2 + row * 4.5) * unit, 4 * unit, 3.5 * unit), unit,
            unit);
      }
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace vellumora::app
