#pragma once

#include <QSize>

class QPainter;

namespace vellumora::controls {

// The small pictures on the program's buttons, each on a 16 x 16 transparent area: what the
// button does (open, save, add, delete, move, edit, help...). Unknown ids draw a neutral mark.
void DrawButtonGlyph(QPainter& painter, int normal_id);

// Image index of a button strip (navigation arrows) in an area of the given size.
void DrawStripGlyph(QPainter& painter, int strip_id, int index, QSize size);

}  // namespace vellumora::controls
