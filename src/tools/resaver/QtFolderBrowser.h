#pragma once

#include "tools/resaver/FolderBrowser.h"

namespace vellumora::tools {

// A non-native Qt folder dialog that lists folders only and does not resolve links in the
// path it answers.
class QtFolderBrowser : public FolderBrowser {
 public:
  std::optional<std::string> Browse(QWidget* owner, const std::string& title,
                                    const std::string& initial) override;
};

}  // namespace vellumora::tools
