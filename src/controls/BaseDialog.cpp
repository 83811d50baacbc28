/*
 * Builds the shared frame of the program's dialogs. The constructor paints the background, places
 * the Hide button, and wires Help to both a button and F1. The event overrides then keep Enter,
 * window closing and default buttons under the dialog's own rules. Subclasses that make OK and
 * Cancel through the helpers get OK routed to their OnOK.
 */
#include "controls/BaseDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

#include "controls/ControlId.h"
#include "controls/ControlValues.h"
#include "controls/HideButton.h"
#include "platform/QtColor.h"
#include "settings/AppBrushes.h"

namespace vellumora::controls {

BaseDialog::BaseDialog(QWidget* parent, const DialogServices& services, std::string help_topic,
                       EnterKey enter)
    : QDialog(parent), services_(services), help_topic_(std::move(help_topic)), enter_(enter) {
  // Drops the caption's context-help button; help runs through the Help button and F1 instead.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, platform::ToQColor(settings::AppBrushes::DialogBrush));
  setPalette(colors);
  setAutoFillBackground(true);

  hide_button_ = new HideButton(this);
  // Placed at the top-left corner; showEvent raises it above controls that subclasses add later.
  hide_button_->move(0, 0);

  help_button_ = new QPushButton(tr("Help"), this);
  help_button_->setObjectName("helpButton");
  help_button_->setAutoDefault(false);
  connect(help_button_, &QPushButton::clicked, this, &BaseDialog::ShowHelp);
  // The shortcut belongs to the dialog, so F1 works whichever of its controls has focus.
  auto* help_key = new QShortcut(QKeySequence::HelpContents, this);
  connect(help_key, &QShortcut::activated, this, &BaseDialog::ShowHelp);
}

void BaseDialog::ShowHelp() {
  if (!help_topic_.empty()) util::ShowHelpTopic(services_.help, help_topic_);
}

void BaseDialog::RemoveCloseCommand() {
  close_command_ = false;
  // Clearing WindowCloseButtonHint takes effect only with CustomizeWindowHint set; close_command_
  // being false also makes closeEvent refuse closes from the window manager.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                 ~Qt::WindowCloseButtonHint);
}

void RemoveSystemMenuItem(BaseDialog* dialog, int command) {
  // Any other command is ignored, and so is a null dialog.
  if (dialog != nullptr && command == kScClose) dialog->RemoveCloseCommand();
}

void BaseDialog::ShowMessage(std::string_view text) const {
  if (services_.messages == nullptr) return;
  services_.messages->Show(std::string(text), util::kMessageCaption, util::MessageButtons::Ok,
                           util::MessageIcon::Warning);
}

void BaseDialog::AcceptUnlessRefused(std::string_view refusal) {
  if (refusal.empty()) {
    accept();
  } else {
    ShowMessage(refusal);
  }
}

QPushButton* BaseDialog::MakeOkButton() {
  auto* button = new QPushButton(QStringLiteral("OK"), this);
  SetControlId(button, kOkButtonId);
  // Not auto-default, so Enter cannot reach it; Enter goes through keyPressEvent instead.
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, &BaseDialog::OnOK);
  return button;
}

QPushButton* BaseDialog::MakeCancelButton() {
  auto* button = new QPushButton(QStringLiteral("Cancel"), this);
  SetControlId(button, kCancelButtonId);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, &BaseDialog::reject);
  return button;
}

void BaseDialog::ConnectColorButton(QAbstractButton* button, QWidget* color_text) {
  connect(button, &QAbstractButton::clicked, this, [this, color_text] {
    if (services_.colors != nullptr) ChooseControlColor(color_text, *services_.colors);
  });
}

void BaseDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter is consumed in every case so that QDialog cannot hand it to a default button; only
    // kRunsOk dialogs go on to OnOK.
    event->accept();
    if (enter_ == EnterKey::kRunsOk) OnOK();
    return;
  }
  QDialog::keyPressEvent(event);
}

void BaseDialog::closeEvent(QCloseEvent* event) {
  // Spontaneous closes come from the window manager; a close() from code still closes after
  // RemoveCloseCommand.
  if (!close_command_ && event->spontaneous()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void BaseDialog::showEvent(QShowEvent* event) {
  // Runs on every show, so buttons created after construction also lose default status.
  NoDefaultButtons();
  hide_button_->raise();
  QDialog::showEvent(event);
}

void BaseDialog::NoDefaultButtons() {
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setDefault(false);
    button->setAutoDefault(false);
  }
}

}  // namespace vellumora::controls
