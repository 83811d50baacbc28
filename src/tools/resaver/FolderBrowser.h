#pragma once

#include <optional>
#include <string>

class QWidget;

namespace vellumora::tools {

// Asks the user for a folder. The program shows the desktop's folder chooser (QtFolderBrowser);
// tests answer from a script.
class FolderBrowser {
 public:
  virtual ~FolderBrowser() = default;
  // The chosen folder, or nothing when the user cancelled. `initial` is selected first when
  // given.
  virtual std::optional<std::string> Browse(QWidget* owner, const std::string& title,
                                            const std::string& initial) = 0;
};

}  // namespace vellumora::tools
