#pragma once

#include <QDialog>
#include <string>
#include <string_view>

#include "controls/DialogServices.h"

class QAbstractButton;
class QPushButton;

namespace vellumora::controls {

class HideButton;

// The window-menu command that closes a window.
inline constexpr int kScClose = 0xF060;

// Control ids every dialog shares.
inline constexpr int kOkButtonId = 1038;
inline constexpr int kCancelButtonId = 1031;

// What every dialog of the program has in common:
// - Enter never fires a button: it does nothing, or, in the few dialogs built that way, runs
//   the dialog's own OK handler (validation included), never a bare accept;
// - Escape and the window's close button cancel without writing anything;
// - F1 and a visible "Help" button open the dialog's help topic;
// - the dialog background colour, and the inert "Hide" button (control 1002).
class BaseDialog : public QDialog {
  Q_OBJECT

 public:
  enum class EnterKey { kIgnored, kRunsOk };

  BaseDialog(QWidget* parent, const DialogServices& services, std::string help_topic,
             EnterKey enter = EnterKey::kIgnored);

  const std::string& HelpTopic() const { return help_topic_; }
  const DialogServices& Services() const { return services_; }
  QPushButton* HelpButton() const { return help_button_; }
  controls::HideButton* Hide() const { return hide_button_; }

  // Opens the help topic; a dialog without one opens nothing.
  void ShowHelp();
  // For dialogs whose topic follows the way they were started.
  void SetHelpTopic(std::string topic) { help_topic_ = std::move(topic); }
  // For property editors: no close button on the caption and no close command from the window
  // manager; Escape and Cancel still cancel.
  void RemoveCloseCommand();

  // Shows a message with the caption "Message" and OK; nothing without a message service.
  void ShowMessage(std::string_view text) const;
  // The end of an OK handler: an empty refusal accepts the dialog; any other is shown and the
  // dialog stays open.
  void AcceptUnlessRefused(std::string_view refusal);

 protected:
  // The handler of the dialog's own OK button (control 1038): validate, report, and accept()
  // when the values were taken. The default accepts.
  virtual void OnOK() { accept(); }

  // Buttons wired to the conventions: "OK" (1038) runs OnOK, "Cancel" (1031) rejects.
  QPushButton* MakeOkButton();
  QPushButton* MakeCancelButton();
  // A click on the button opens the colour dialog on the colour text control.
  void ConnectColorButton(QAbstractButton* button, QWidget* color_text);

  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // No push button may take Enter: none is a default or auto-default button.
  void NoDefaultButtons();

  DialogServices services_;
  std::string help_topic_;
  EnterKey enter_;
  bool close_command_ = true;
  QPushButton* help_button_ = nullptr;
  controls::HideButton* hide_button_ = nullptr;
};

// Takes a command off the dialog's window menu; only the close command (kScClose) exists here,
// and without it the caption has no close button (BaseDialog::RemoveCloseCommand).
void RemoveSystemMenuItem(BaseDialog* dialog, int command);

}  // namespace vellumora::controls
