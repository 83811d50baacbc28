/*
 * Sets up a non-native Qt file dialog from a FileDialogRequest, places it over its owner on its
 * first show, and reads back the chosen path and filter as a FileDialogResult. Subclasses add
 * their controls with AddExtraRow and override Result to fill in their own fields. The placement
 * runs once per object, on the first show.
 */
#include "controls/HookFileDialog.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QShowEvent>

#include "controls/FileNames.h"
#include "controls/ProjectQuestions.h"
#include "controls/WindowPlacement.h"
#include "platform/LocalPaths.h"

namespace vellumora::controls {
namespace {

bool IsSaveKind(FileDialogKind kind) {
  // The new-project dialog chooses a file to write, so it gets save mode and the overwrite prompt
  // as well.
  return kind == FileDialogKind::kSave || kind == FileDialogKind::kNewProject;
}

}  // namespace

void FileDialogCenterHook(QWidget* dialog, const QWidget* owner) {
  if (owner == nullptr) return;
  util::Rect frame = FrameRectOf(dialog);
  util::Rect placed = PlaceOverOwner(frame, FrameRectOf(owner->window()), DesktopRectFor(owner));
  // The dialog moves only when PlaceOverOwner changed its frame.
  if (placed != frame) dialog->move(placed.left, placed.top);
}

HookFileDialog::HookFileDialog(QWidget* owner, const FileDialogRequest& request)
    : QFileDialog(owner), request_(request), owner_(owner) {
  setOption(QFileDialog::DontUseNativeDialog);
  setObjectName("fileDialog");
  if (!request.title.empty()) setWindowTitle(QString::fromStdString(request.title));
  if (IsSaveKind(request.kind)) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // With overwrite_prompt false, an existing file is chosen without asking.
    setOption(QFileDialog::DontConfirmOverwrite, !request.overwrite_prompt);
  } else {
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
  }
  QStringList filters = QtNameFilters(request.filter);
  // When the filter yields no entries, Qt's default filter stays.
  if (!filters.isEmpty()) setNameFilters(filters);
  if (!request.default_extension.empty()) {
    setDefaultSuffix(QString::fromStdString(request.default_extension));
  }
  if (!request.initial_folder.empty()) {
    // An initial folder in the request wins. Otherwise the current folder is tested through a file
    // path inside it ("x"), because IsInsideAppDirectory takes a path.
    setDirectory(platform::PathText(request.initial_folder));
  } else if (IsInsideAppDirectory(
                 platform::PathBytes(QDir::current().filePath(QStringLiteral("x"))))) {
    // Started from its own folder, the program would offer a folder whose files it refuses.
    setDirectory(QDir::homePath());
  }
  if (!request.initial_name.empty()) selectFile(platform::PathText(request.initial_name));
}

FileDialogResult HookFileDialog::Result() const {
  QStringList files = selectedFiles();
  // A cancelled run, or one with no selected file, gives a default result whose accepted is false.
  if (result() != QDialog::Accepted || files.isEmpty()) return FileDialogResult();
  FileDialogResult chosen = AcceptedFileResult(platform::PathBytes(files.first()));
  qsizetype index = nameFilters().indexOf(selectedNameFilter());
  // The index is 1-based: the second filter gives 2. A selected filter missing from the list falls
  // back to 1.
  chosen.filter_index = index >= 0 ? static_cast<int>(index) + 1 : 1;
  return chosen;
}

void HookFileDialog::AddExtraRow(QWidget* widget) {
  auto* grid = qobject_cast<QGridLayout*>(layout());
  // When Qt's layout is not a grid, the widget is appended to whatever layout it is.
  if (grid == nullptr) {
    layout()->addWidget(widget);
    return;
  }
  // A new row after the last one, spanning every column.
  grid->addWidget(widget, grid->rowCount(), 0, 1, grid->columnCount());
}

QWidget* HookFileDialog::FileTypeCombo() const {
  // Looked up by the object name Qt gives its combo box; null when there is none.
  return findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}

void HookFileDialog::showEvent(QShowEvent* event) {
  QFileDialog::showEvent(event);
  // placed_ limits the centring to the first show, so later shows leave the dialog where it is.
  if (!placed_) {
    placed_ = true;
    FileDialogCenterHook(this, owner_.data());
  }
}

}  // namespace vellumora::controls
