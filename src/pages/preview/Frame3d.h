#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace vellumora::pages {

// A one-pixel frame just inside the rectangle: the top and left edges in one colour, the
// right and bottom edges in the other (a sunken or raised look).
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& top_left,
                const QColor& bottom_right);

}  // namespace vellumora::pages
