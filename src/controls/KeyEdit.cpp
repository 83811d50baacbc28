#include "controls/KeyEdit.h"

#include <QKeyEvent>

namespace vellumora::controls {

KeyEdit::KeyEdit(QWidget* parent) : QLineEdit(parent) {}

void KeyEdit::keyPressEvent(QKeyEvent* event) {
  QLineEdit::keyPressEvent(event);
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return;
  int start = selectionStart();
  int length = selectedText().size();
  int cursor = cursorPosition();
  emit EnterPressed(this);
  if (start >= 0 && length > 0) {
    // Keep the caret at the end it was on.
    if (cursor == start) {
      setSelection(start + length, -length);
    } else {
      setSelection(start, length);
    }
  } else {
    setCursorPosition(cursor);
  }
  // The parent has had its one report; the dialog must not see the key as well.
  event->accept();
}

}  // namespace vellumora::controls
