#pragma once

#include <QPointer>
#include <QWidget>

#include "controls/FileDialogService.h"
#include "util/HelpService.h"

namespace vellumora::controls {

// Shows the program's file dialogs as Qt's own (non-native) file dialogs, modal, centred over
// the owner window: the caller's window, else the active window, else the screen.
class QtFileDialogService : public FileDialogService {
 public:
  QtFileDialogService(QWidget* owner, util::HelpService* help) : owner_(owner), help_(help) {}

  FileDialogResult Run(const FileDialogRequest& request) override;

 private:
  QPointer<QWidget> owner_;
  util::HelpService* help_;
};

}  // namespace vellumora::controls
