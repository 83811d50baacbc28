#pragma once

class QWidget;

namespace vellumora::controls {

// A modeless tool window (the unit converter) shown while a modal dialog runs gets no input
// unless it belongs to that dialog's family of windows. This makes the window stand over the
// active modal dialog until that dialog hides, and then over the window it stood over before.
// Nothing happens when no modal dialog runs or the window is that dialog.
void StandOverActiveModal(QWidget* window);

}  // namespace vellumora::controls
