#pragma once

#include <QFileDialog>
#include <QPointer>

#include "controls/FileDialogService.h"

namespace vellumora::controls {

// Centres a file dialog over its owner window and keeps it on the desktop (the available area
// of the owner's screen); without an owner the dialog stays where it is.
void FileDialogCenterHook(QWidget* dialog, const QWidget* owner);

// The file dialog the program's file dialogs are built on: Qt's own (non-native) dialog, set
// up from a request, placed over its owner when it shows, with room for extra controls below
// the file type box. One object serves one run.
class HookFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  // owner: the window the dialog is centred over (none: the screen).
  HookFileDialog(QWidget* owner, const FileDialogRequest& request);

  const FileDialogRequest& Request() const { return request_; }
  QWidget* Owner() const { return owner_.data(); }

  // The result of the run just ended (not accepted when it was cancelled).
  virtual FileDialogResult Result() const;

 protected:
  // Adds a widget across the dialog in a new row below the file type box.
  void AddExtraRow(QWidget* widget);
  // The file type box of the dialog (null if Qt's layout changed).
  QWidget* FileTypeCombo() const;

  void showEvent(QShowEvent* event) override;

 private:
  FileDialogRequest request_;
  QPointer<QWidget> owner_;
  bool placed_ = false;
};

}  // namespace vellumora::controls
