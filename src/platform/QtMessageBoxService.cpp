/*
 * Maps the program's message icons, button sets and results onto QMessageBox. Show builds a modal
 * box over the parent window, or over none once that window is gone, and shows the text as plain
 * text so markup appears literally. The box's default and escape buttons are set explicitly, and
 * the pressed standard button is mapped back to a result.
 */
#include "platform/QtMessageBoxService.h"

#include <QMessageBox>

namespace vellumora::platform {
namespace {

using util::MessageButtons;
using util::MessageIcon;
using util::MessageResult;

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    // None, and any value not listed, falls through to no icon.
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton default_button;  // the first button, as the desktop has it
  // For YesNo this is No, so closing the box answers No rather than Cancel.
  QMessageBox::StandardButton escape_button;   // what closing the box answers
};

ButtonSet ToQtButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel:
      return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case MessageButtons::YesNo:
      return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    case MessageButtons::YesNoCancel:
      return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
              QMessageBox::Cancel};
    case MessageButtons::RetryCancel:
      return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, QMessageBox::Cancel};
    case MessageButtons::Ok:
      break;
  }
  // Ok alone is both default and escape button, so closing the box also answers Ok.
  return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

MessageResult FromQtButton(int button) {
  switch (button) {
    case QMessageBox::Ok:
      return MessageResult::Ok;
    case QMessageBox::Yes:
      return MessageResult::Yes;
    case QMessageBox::No:
      return MessageResult::No;
    case QMessageBox::Retry:
      return MessageResult::Retry;
    // Cancel, and any code not listed, becomes Cancel.
    default:
      return MessageResult::Cancel;
  }
}

}  // namespace

MessageResult QtMessageBoxService::Show(const std::string& text, const std::string& caption,
                                        MessageButtons buttons, MessageIcon icon) {
  ButtonSet set = ToQtButtons(buttons);
  QMessageBox box(ToQtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                  set.buttons, parent_.data());
  box.setObjectName("messageBox");
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(set.default_button);
  box.setEscapeButton(set.escape_button);
  // exec returns the pressed standard button, or the escape button when the box is closed.
  return FromQtButton(box.exec());
}

}  // namespace vellumora::platform
