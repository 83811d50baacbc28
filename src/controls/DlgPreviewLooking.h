#pragma once

#include "controls/BaseDialog.h"
#include "settings/AppOptions.h"

class QLineEdit;

namespace vellumora::controls {

class TextStatic;

// "Preview looking": colour and thickness of the preview's edge lines and of the false border,
// edited in place in the general options when OK (or Enter) finds them valid.
class DlgPreviewLooking : public BaseDialog {
  Q_OBJECT

 public:
  static constexpr const char* kHelpTopic = "project/previewoption.htm";

  DlgPreviewLooking(settings::AppOptions& options, const DialogServices& services,
                    QWidget* parent = nullptr);

 protected:
  void OnOK() override;

 private:
  settings::AppOptions& options_;
  TextStatic* edge_color_ = nullptr;
  QLineEdit* edge_thickness_ = nullptr;
  TextStatic* false_border_color_ = nullptr;
  QLineEdit* false_border_thickness_ = nullptr;
};

}  // namespace vellumora::controls
