#include "tools/resaver/QtFolderBrowser.h"

#include <QFileDialog>

namespace vellumora::tools {

std::optional<std::string> QtFolderBrowser::Browse(QWidget* owner, const std::string& title,
                                                   const std::string& initial) {
  const QString chosen = QFileDialog::getExistingDirectory(
      owner, QString::fromStdString(title), QString::fromStdString(initial),
      QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog |
          QFileDialog::DontResolveSymlinks);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

}  // namespace vellumora::tools
