#pragma once

#include "settings/AppOptions.h"

namespace vellumora::render {

// The rules of the "Start printing" dialog, apart from its widgets: "Begin" confirms, "Cancel"
// (or Escape, or the close box) refuses, Enter does nothing; when the dialog goes, whichever way
// it ended, the state of "Do not show next time" becomes the no-confirmation option.
class StartPrintingDialogLogic {
 public:
  static constexpr int kHideButtonId = 1002;
  static constexpr int kBeginButtonId = 1102;
  static constexpr int kCancelButtonId = 1031;
  static constexpr int kTextAreaId = 1064;
  static constexpr int kDoNotShowId = 1152;
  static constexpr const char* kCaption = "Start printing";
  static constexpr const char* kText =
      "Press button Begin to start the printing,\nPress button Cancel to quit the printing.\n";

  explicit StartPrintingDialogLogic(settings::AppOptions& options) : options_(options) {}

  void SetDoNotShow(bool checked) { do_not_show_ = checked; }
  bool DoNotShow() const { return do_not_show_; }
  void Begin() { confirmed_ = true; }
  void Cancel() { confirmed_ = false; }
  bool Confirmed() const { return confirmed_; }
  // The dialog is gone: the check box goes into the options (1 checked, 0 not). The options
  // reach the settings file with the other general options at exit.
  void Finish() { options_.NoPrintPrompt = do_not_show_ ? 1 : 0; }

 private:
  settings::AppOptions& options_;
  bool do_not_show_ = false;
  bool confirmed_ = false;
};

// Runs the "Start printing" dialog modally over the logic; the program shows the Qt dialog,
// tests may answer it themselves. The dialog calls the logic's Finish when it goes.
class StartPrintingPrompt {
 public:
  virtual ~StartPrintingPrompt() = default;
  virtual void Run(StartPrintingDialogLogic& logic) = 0;
};

// True at once when the user turned the confirmation off; otherwise asks and answers whether
// the user pressed "Begin".
bool ConfirmStartPrinting(settings::AppOptions& options, StartPrintingPrompt& prompt);

}  // namespace vellumora::render
