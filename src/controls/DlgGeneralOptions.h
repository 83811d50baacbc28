#pragma once

#include "controls/BaseDialog.h"
#include "settings/AppOptions.h"

class QCheckBox;
class QLineEdit;

namespace vellumora::controls {

class TextStatic;

// "General options": the preview's paper colour, the recent-project count and the print prompt,
// edited in place in the general options when OK (or Enter) finds them valid.
class DlgGeneralOptions : public BaseDialog {
  Q_OBJECT

 public:
  static constexpr const char* kHelpTopic = "options/general.htm";

  DlgGeneralOptions(settings::AppOptions& options, const DialogServices& services,
                    QWidget* parent = nullptr);

 protected:
  void OnOK() override;

 private:
  settings::AppOptions& options_;
  TextStatic* paper_color_ = nullptr;
  QLineEdit* recent_count_ = nullptr;
  QCheckBox* no_print_prompt_ = nullptr;
  QCheckBox* show_news_ = nullptr;
};

}  // namespace vellumora::controls
