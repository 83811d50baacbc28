#pragma once

#include "controls/HookFileDialog.h"

class QCheckBox;

namespace vellumora::controls {

// The save dialog of a page's New command: below the file type box, three boxes choose which
// common properties of the template the new project keeps, all ticked at first.
class NewProjectFileDialog : public HookFileDialog {
  Q_OBJECT

 public:
  NewProjectFileDialog(QWidget* owner, const FileDialogRequest& request);

  FileDialogResult Result() const override;

  QCheckBox* UseBorder() const { return use_border_; }
  QCheckBox* UseImage() const { return use_image_; }
  QCheckBox* UseBackground() const { return use_background_; }

 private:
  QCheckBox* use_border_ = nullptr;
  QCheckBox* use_image_ = nullptr;
  QCheckBox* use_background_ = nullptr;
};

}  // namespace vellumora::controls
