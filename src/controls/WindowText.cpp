#include "controls/WindowText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "controls/TextStatic.h"

namespace vellumora::controls {
namespace {

// Windows-1252 for the bytes 0x80..0x9F; the rest of the upper half is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Length of the valid UTF-8 sequence starting at text[i], 0 when there is none.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  size_t length = 0;
  char32_t minimum = 0;
  char32_t code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

QString DisplayText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  size_t i = 0;
  while (i < bytes.size()) {
    size_t length = Utf8SequenceLength(bytes, i);
    if (length > 0) {
      text += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(length));
      i += length;
      continue;
    }
    auto byte = static_cast<unsigned char>(bytes[i]);
    text += QChar(byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t{byte});
    ++i;
  }
  return text;
}

std::string WindowText(const QWidget* control) {
  if (control == nullptr) return std::string();
  if (auto* text_static = qobject_cast<const TextStatic*>(control)) return text_static->Text();
  QString text;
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
    text_static->SetText(bytes);
    return;
  }
  QString text = DisplayText(bytes);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    plain->setPlainText(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
    rich->setPlainText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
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
  control->repaint();
}

void EnableAndRedraw(QWidget* control, bool enable) {
  if (control == nullptr) return;
  control->setEnabled(enable);
  control->repaint();
}

}  // namespace vellumora::controls
