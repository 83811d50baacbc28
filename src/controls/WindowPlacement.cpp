/*
 * Rectangle arithmetic on util::Rect, and the widget moves built on it. FromQRect and ToQRect
 * convert between Qt's rectangles and util::Rect, whose right and bottom are left plus width and
 * top plus height. The pure functions compute placements. MoveWindowFixedHeight and
 * CenterWindowOverParent apply them to widgets, and FrameRectOf and DesktopRectFor supply the
 * rectangles to centre on.
 */
#include "controls/WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace vellumora::controls {
namespace {

constexpr int kFixedHeight = 18;

util::Rect FromQRect(const QRect& rect) {
  // Unlike QRect::right(), which is left + width - 1, these edges lie one past the last pixel.
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect ToQRect(const util::Rect& rect) {
  return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

}  // namespace

util::Rect FixedHeightRect(util::Rect rect) {
  // Each step changes the height by 2, so an odd height overshoots. Top 5 and bottom 16 grow to 1,
  // 20 (height 19), shrink to 2, 19 (height 17), and the last step gives 1, 19.
  while (rect.Height() < kFixedHeight) {
    --rect.top;
    ++rect.bottom;
  }
  while (rect.Height() > kFixedHeight) {
    ++rect.top;
    --rect.bottom;
  }
  if (rect.Height() == kFixedHeight - 1) --rect.top;
  return rect;
}

util::Rect CenteredRect(const util::Rect& parent, int width, int height) {
  // Integer division truncates; a rectangle larger than the parent gets a negative offset and
  // overhangs on both sides.
  int x = parent.left + (parent.Width() - width) / 2;
  int y = parent.top + (parent.Height() - height) / 2;
  return {x, y, x + width, y + height};
}

util::Rect PlaceOverOwner(const util::Rect& dialog, const util::Rect& owner,
                          const util::Rect& desktop) {
  util::Rect placed = CenteredRect(owner, dialog.Width(), dialog.Height());
  int dx = 0;
  // Left is tested before right and top before bottom, so each axis gets one shift. A desktop of
  // 0..1000 and a placement of -50..350 give dx 50.
  if (placed.left < desktop.left) {
    dx = desktop.left - placed.left;
  } else if (placed.right > desktop.right) {
    dx = desktop.right - placed.right;
  }
  int dy = 0;
  if (placed.top < desktop.top) {
    dy = desktop.top - placed.top;
  } else if (placed.bottom > desktop.bottom) {
    dy = desktop.bottom - placed.bottom;
  }
  return {placed.left + dx, placed.top + dy, placed.right + dx, placed.bottom + dy};
}

util::Rect GetControlRectIn(const QWidget* control, const QWidget* window) {
  // Qt's mapTo needs window to be an ancestor of control.
  QPoint top_left = control->mapTo(window, QPoint(0, 0));
  return {top_left.x(), top_left.y(), top_left.x() + control->width(),
          top_left.y() + control->height()};
}

void MoveWindowFixedHeight(QWidget* window, const util::Rect& rect) {
  window->setGeometry(ToQRect(FixedHeightRect(rect)));
  window->repaint();
}

void CenterWindowOverParent(QWidget* window, const util::Rect& rect) {
  QWidget* parent = window->parentWidget();
  util::Rect placed;
  // In Qt a widget without a parent is always a window, so the child branch below always has a
  // parent.
  if (window->isWindow()) {
    util::Rect area = parent != nullptr ? FrameRectOf(parent->window()) : DesktopRectFor(window);
    placed = CenteredRect(area, rect.Width(), rect.Height());
    // Only the rectangle's size is used; its position is ignored.
    window->resize(rect.Width(), rect.Height());
    window->move(placed.left, placed.top);
  } else {
    // A child is placed in its parent's client coordinates.
    util::Rect area{0, 0, parent->width(), parent->height()};
    placed = CenteredRect(area, rect.Width(), rect.Height());
    window->setGeometry(ToQRect(placed));
  }
}

util::Rect FrameRectOf(const QWidget* window) { return FromQRect(window->frameGeometry()); }

util::Rect DesktopRectFor(const QWidget* window) {
  // Falls back to the primary screen, and then to an empty rectangle when there is no screen at
  // all.
  QScreen* screen = window != nullptr ? window->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {0, 0, 0, 0};
  return FromQRect(screen->availableGeometry());
}

}  // namespace vellumora::controls
