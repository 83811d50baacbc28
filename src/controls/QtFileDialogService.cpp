/*
 * Picks the dialog class for the kind of request, runs it modally over the owner, and returns that
 * dialog's own result.
 */
#include "controls/QtFileDialogService.h"

#include <QApplication>
#include <memory>

#include "controls/ImageOpenDialog.h"
#include "controls/NewProjectFileDialog.h"

namespace vellumora::controls {

FileDialogResult QtFileDialogService::Run(const FileDialogRequest& request) {
  QWidget* owner = owner_.data();
  // The owner is held by a QPointer, so a destroyed owner reads as null and the active window is
  // used instead; that can be null too.
  if (owner == nullptr) owner = QApplication::activeWindow();
  std::unique_ptr<HookFileDialog> dialog;
  switch (request.kind) {
    case FileDialogKind::kNewProject:
      dialog = std::make_unique<NewProjectFileDialog>(owner, request);
      break;
    case FileDialogKind::kOpenImage:
      dialog = std::make_unique<ImageOpenDialog>(owner, request, help_);
      break;
    case FileDialogKind::kOpen:
    case FileDialogKind::kSave:
      dialog = std::make_unique<HookFileDialog>(owner, request);
      break;
  }
  dialog->exec();
  return dialog->Result();
}

}  // namespace vellumora::controls
