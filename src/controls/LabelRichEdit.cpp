/*
 * A plain-text label editor. SetText loads the bytes into StoredText and shows its Shown form.
 * Text returns those stored bytes unchanged while the shown text still equals loaded_shown_, and
 * otherwise the current text in UTF-8. Ctrl+V, the menu's Paste and drops all insert through
 * InsertPlain. The right button and the menu key both open a menu that BuildContextMenu builds
 * fresh each time; the chosen command runs through RunCommand after the menu is deleted.
 */
#include "controls/LabelRichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>

#include "controls/ControlId.h"
#include "controls/WindowText.h"
#include "platform/QtColor.h"

namespace vellumora::controls {
namespace {

// Background colour of a disabled editor.
constexpr util::ColorRef kDisabledBackground = 0xDCDCDC;

QString ClipboardText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // No clipboard data, or data without text, gives an empty string, which greys Paste and makes
  // PastePlainText do nothing.
  if (data == nullptr || !data->hasText()) return QString();
  return data->text();
}

}  // namespace

LabelRichEdit::LabelRichEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setContextMenuPolicy(Qt::DefaultContextMenu);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

std::string LabelRichEdit::Text() const {
  QString shown = ShownText();
  // An untouched text returns its original bytes. An edit that brings the text back to exactly
  // what was loaded returns them too.
  if (shown == loaded_shown_) return stored_.Bytes();
  return shown.toUtf8().toStdString();
}

void LabelRichEdit::SetText(std::string_view text) {
  stored_.Load(text);
  setPlainText(stored_.Shown());
  // Taken after setPlainText, so it holds the box's normalised form.
  loaded_shown_ = ShownText();
}

QString LabelRichEdit::ShownText() const {
  // toPlainText() would turn non-breaking spaces into spaces; the raw text keeps every
  // character and marks line ends as paragraph separators.
  QString shown = document()->toRawText();
  // Both separators become "\n", so the result compares equal with loaded_shown_.
  shown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  shown.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return shown;
}

void LabelRichEdit::Enable(bool enabled) {
  QPalette colors = palette();
  // The same colour is set for all three colour groups, so setEnabled does not switch the editor
  // to Qt's disabled base colour.
  QColor base = enabled ? QApplication::palette(this).color(QPalette::Active, QPalette::Base)
                        : platform::ToQColor(kDisabledBackground);
  colors.setColor(QPalette::Active, QPalette::Base, base);
  colors.setColor(QPalette::Inactive, QPalette::Base, base);
  colors.setColor(QPalette::Disabled, QPalette::Base, base);
  setPalette(colors);
  setEnabled(enabled);
}

QMenu* LabelRichEdit::BuildContextMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName("MU2_EDIT");
  bool has_selection = textCursor().hasSelection();
  auto add = [&](const char* text, int command, bool enabled) {
    QAction* action = menu->addAction(QString::fromLatin1(text));
    // The action's data holds the command id, which ShowContextMenu reads back.
    action->setObjectName(ControlName(command));
    action->setData(command);
    action->setEnabled(enabled);
  };
  add("Undo", kUndo, document()->isUndoAvailable());
  menu->addSeparator();
  add("Cut", kCut, has_selection);
  add("Copy", kCopy, has_selection);
  // Paste is enabled only while the clipboard holds text.
  add("Paste", kPaste, !ClipboardText().isEmpty());
  add("Delete", kDelete, has_selection);
  menu->addSeparator();
  add("Select all", kSelectAll, true);
  return menu;
}

void LabelRichEdit::RunCommand(int command) {
  switch (command) {
    case kUndo:
      undo();
      break;
    case kCut:
      cut();
      break;
    case kCopy:
      copy();
      break;
    case kPaste:
      PastePlainText();
      break;
    case kDelete: {
      // Only the selection is removed; with no selection nothing changes.
      QTextCursor cursor = textCursor();
      cursor.removeSelectedText();
      setTextCursor(cursor);
      break;
    }
    case kSelectAll:
      selectAll();
      break;
    // 0, from a dismissed menu, and any unknown id do nothing.
    default:
      break;
  }
}

void LabelRichEdit::PastePlainText() {
  QString text = ClipboardText();
  if (text.isEmpty()) return;
  InsertPlain(text);
}

void LabelRichEdit::keyPressEvent(QKeyEvent* event) {
  // Only Ctrl with no other modifier is taken here.
  if (event->key() == Qt::Key_V && event->modifiers() == Qt::ControlModifier) {
    PastePlainText();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void LabelRichEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The menu shows on the press, before the base class handles the click.
    ShowContextMenu(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  QPlainTextEdit::mousePressEvent(event);
}

void LabelRichEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The right button already showed the menu; the keyboard's menu key shows it at the caret.
  if (event->reason() == QContextMenuEvent::Mouse) {
    event->accept();
    return;
  }
  ShowContextMenu(event->globalPos());
}

void LabelRichEdit::ShowContextMenu(const QPoint& global_position) {
  QMenu* menu = BuildContextMenu();
  QAction* chosen = menu->exec(global_position);
  // A dismissed menu gives command 0.
  int command = chosen != nullptr ? chosen->data().toInt() : 0;
  // The menu is deleted before the command runs.
  delete menu;
  RunCommand(command);
}

void LabelRichEdit::insertFromMimeData(const QMimeData* source) {
  // Data without text inserts nothing; formatted data is inserted as its plain text.
  if (source != nullptr && source->hasText()) InsertPlain(source->text());
}

void LabelRichEdit::InsertPlain(const QString& text) {
  // One edit block: a single Undo takes the whole insertion back.
  QTextCursor cursor = textCursor();
  cursor.insertText(text);
  // Setting the cursor back puts the caret after the inserted text.
  setTextCursor(cursor);
  ensureCursorVisible();
}

}  // namespace vellumora::controls
