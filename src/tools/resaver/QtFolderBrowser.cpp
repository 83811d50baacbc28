/*
 * Asks the user for a folder through Qt's non-native, folders-only dialog that keeps links as
 * written, converting paths between the program's byte strings and Qt text.
 */
#include "tools/resaver/QtFolderBrowser.h"

#include <QFileDialog>

#include "platform/LocalPaths.h"

namespace vellumora::tools {

std::optional<std::string> QtFolderBrowser::Browse(QWidget* owner, const std::string& title,
                                                   const std::string& initial) {
  const QString chosen = QFileDialog::getExistingDirectory(
      owner, QString::fromStdString(title), platform::PathText(initial),
      QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog |
          QFileDialog::DontResolveSymlinks);
  // An empty answer from the dialog is read as a cancel.
  if (chosen.isEmpty()) return std::nullopt;
  return platform::PathBytes(chosen);
}

}  // namespace vellumora::tools
