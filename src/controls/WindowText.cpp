/*
 * Reads and writes the visible text of a widget by trying a fixed list of Qt control kinds with
 * qobject_cast, falling back to the window title. TextStatic is handled first and keeps raw bytes
 * in both directions. Every other kind is given the bytes decoded by DecodeDisplayText and gives
 * back UTF-8, so non-UTF-8 bytes set on it come back changed.
 */
#include "controls/WindowText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "controls/TextStatic.h"
#include "render/dc/DisplayText.h"

namespace vellumora::controls {

std::string WindowText(const QWidget* control) {
  if (control == nullptr) return std::string();
  // Returned as stored, without decoding, so bytes set on a TextStatic come back unchanged.
  if (auto* text_static = qobject_cast<const TextStatic*>(control)) return text_static->Text();
  QString text;
  // The casts are tried in order; QAbstractButton covers push, check and radio buttons alike.
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
    text = edit->text();
  } else if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
    text = button->text();
  } else if (auto* label = qobject_cast<const QLabel*>(control)) {
    text = label->text();
  } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(control)) {
    text = plain->toPlainText();
  } else if (auto* rich = qobject_cast<const QTextEdit*>(control)) {
    text = rich->toPlainText();
  } else if (auto* combo = qobject_cast<const QComboBox*>(control)) {
    text = combo->currentText();
  } else if (auto* group = qobject_cast<const QGroupBox*>(control)) {
    text = group->title();
  } else {
    text = control->windowTitle();
  }
  return text.toStdString();
}

void SetWindowText(QWidget* control, std::string_view bytes) {
  if (control == nullptr) return;
  if (auto* text_static = qobject_cast<TextStatic*>(control)) {
    // The bytes are kept raw; TextStatic reads its layout marker from them and decodes only when
    // painting.
    text_static->SetText(bytes);
    return;
  }
  QString text = render::DecodeDisplayText(bytes);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    // Plain format stops text that looks like markup from being shown as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    plain->setPlainText(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
    rich->setPlainText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // For a non-editable combo, Qt selects the item with matching text, if there is one.
    combo->setCurrentText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(text);
  } else {
    control->setWindowTitle(text);
  }
}

void SetTextAndRedraw(QWidget* control, std::string_view text) {
  if (control == nullptr) return;
  SetWindowText(control, text);
  // repaint draws at once, unlike update, which waits for the event loop.
  control->repaint();
}

void EnableAndRedraw(QWidget* control, bool enable) {
  if (control == nullptr) return;
  control->setEnabled(enable);
  control->repaint();
}

}  // namespace vellumora::controls
