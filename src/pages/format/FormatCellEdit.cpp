#include "pages/format/FormatCellEdit.h"

#include <QKeyEvent>

namespace vellumora::pages {

void FormatCellEdit::keyPressEvent(QKeyEvent* event) {
  QLineEdit::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

}  // namespace vellumora::pages
