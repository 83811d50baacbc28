/*
 * Builds a row or column of QToolButtons, one per command id, cutting image i out of a strip
 * bitmap for button i. Each click emits Command with that button's id. Each button carries its
 * command id as its object name, which is how Button finds it again for EnableButton and
 * IsButtonEnabled. Create can run again; it deletes the previous buttons first.
 */
#include "controls/ButtonStrip.h"

#include <QIcon>
#include <QToolButton>

#include "controls/ButtonBitmaps.h"
#include "controls/ControlId.h"

namespace vellumora::controls {

ButtonStrip::ButtonStrip(QWidget* parent) : QWidget(parent) { SetControlId(this, kControlId); }

void ButtonStrip::CreateHorizontalStrip(QWidget* parent, int x, int y, int bitmap_width,
                                        int bitmap_height, int bitmap_id,
                                        std::span<const int> command_ids) {
  Create(parent, x, y, bitmap_width, bitmap_height, bitmap_id, command_ids, false);
}

void ButtonStrip::CreateVerticalStrip(QWidget* parent, int x, int y, int bitmap_width,
                                      int bitmap_height, int bitmap_id,
                                      std::span<const int> command_ids) {
  Create(parent, x, y, bitmap_width, bitmap_height, bitmap_id, command_ids, true);
}

void ButtonStrip::Create(QWidget* parent, int x, int y, int bitmap_width, int bitmap_height,
                         int bitmap_id, std::span<const int> command_ids, bool vertical) {
  // Deleting the old buttons keeps a second Create from stacking new buttons over them and leaves
  // no stale pointers in buttons_.
  qDeleteAll(buttons_);
  buttons_.clear();
  // A null parent keeps the current one.
  if (parent != nullptr && parent != parentWidget()) setParent(parent);
  const int count = static_cast<int>(command_ids.size());
  // This pitch is used along the strip in both orientations. For example, four 16 x 15 images laid
  // out horizontally make a 96 x 23 strip, with buttons at x 4, 26, 48 and 70.
  const int step = bitmap_width + 6;
  if (vertical) {
    setGeometry(x, y, bitmap_height + 6, count * step + 2);
  } else {
    setGeometry(x, y, count * step + 8, bitmap_height + 8);
  }
  QImage strip = LoadButtonBitmap(bitmap_id);
  for (int i = 0; i < count; ++i) {
    auto* button = new QToolButton(this);
    SetControlId(button, command_ids[i]);
    // If the bitmap fails to load, the buttons are still made, just without icons.
    if (!strip.isNull()) {
      // The images sit left to right in the bitmap even for a vertical strip.
      QImage image = strip.copy(i * bitmap_width, 0, bitmap_width, bitmap_height);
      button->setIcon(QIcon(QPixmap::fromImage(image)));
    }
    button->setIconSize(QSize(bitmap_width, bitmap_height));
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    if (vertical) {
      button->setGeometry(0, 1 + i * step, bitmap_height + 6, step);
    } else {
      button->setGeometry(4 + i * step, 4, step, bitmap_height + 4);
    }
    int id = command_ids[i];
    // id is captured by value, so each button reports its own id.
    connect(button, &QToolButton::clicked, this, [this, id] { emit Command(id); });
    buttons_.push_back(button);
  }
  show();
}

QToolButton* ButtonStrip::Button(int command_id) const {
  for (QToolButton* button : buttons_) {
    // Linear search by object name. With duplicate ids the first button wins, and the result is
    // null when none matches.
    if (button->objectName() == ControlName(command_id)) return button;
  }
  return nullptr;
}

void ButtonStrip::EnableButton(int command_id, bool enable) {
  if (QToolButton* button = Button(command_id)) button->setEnabled(enable);
}

bool ButtonStrip::IsButtonEnabled(int command_id) const {
  QToolButton* button = Button(command_id);
  return button != nullptr && button->isEnabled();
}

}  // namespace vellumora::controls
