#pragma once

#include "util/Rect.h"

class QWidget;

namespace vellumora::controls {

// The arithmetic first, then the operations that move widgets with it.

// The rectangle grown or shrunk one pixel at each end at a time until it is 18 pixels high;
// when the last step leaves 17, the top moves up once more.
util::Rect FixedHeightRect(util::Rect rect);
// A width x height rectangle centred in the parent rectangle (integer halves).
util::Rect CenteredRect(const util::Rect& parent, int width, int height);
// The file dialogs' placement: centred over the owner, then pushed back onto the desktop
// (left and top edges win when the dialog is larger than the desktop).
util::Rect PlaceOverOwner(const util::Rect& dialog, const util::Rect& owner,
                          const util::Rect& desktop);

// The control's rectangle in the window's client coordinates.
util::Rect GetControlRectIn(const QWidget* control, const QWidget* window);
// Moves the window into the rectangle made 18 pixels high and repaints it.
void MoveWindowFixedHeight(QWidget* window, const util::Rect& rect);
// Moves the window, with the rectangle's size, to the centre of its parent window (of the
// screen's available area when it has none).
void CenterWindowOverParent(QWidget* window, const util::Rect& rect);

// Geometry helpers between Qt and our rectangles.
util::Rect FrameRectOf(const QWidget* window);     // a top-level's frame, in screen coordinates
util::Rect DesktopRectFor(const QWidget* window);  // the available area of its screen

}  // namespace vellumora::controls
