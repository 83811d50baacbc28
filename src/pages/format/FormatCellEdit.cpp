#include "pages/format/FormatCellEdit.h"

#include <QKeyEvent>

#include "model/TextLimits.h"

namespace vellumora::pages {

// A file's cell of n bytes shows as at most n characters, whichever way its bytes decode.
FormatCellEdit::FormatCellEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(model::kMaxTextBytes);
}

void FormatCellEdit::keyPressEvent(QKeyEvent* event) {
  QLineEdit::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

}  // namespace vellumora::pages
