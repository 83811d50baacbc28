#pragma once

// A program folder of its own for a test: a temporary folder holding the build's new-project
// templates (bin/files), with the program's folder pointed at it for the test's lifetime, so
// that the settings file, templates and guards of the code under test live there.

#include <filesystem>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "util/ProgramFolders.h"

namespace vellumora::testing {

class TempProgramFolder {
 public:
  // with_templates: copy bin/files from the build's program folder.
  explicit TempProgramFolder(bool with_templates = true) {
    std::filesystem::create_directories(Path() / "bin" / "files");
    if (with_templates) {
      std::filesystem::copy(std::filesystem::path(ProgramDir()) / "bin" / "files",
                            Path() / "bin" / "files",
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    }
    util::SetModuleDirectoryForTesting(Path().string());
  }
  ~TempProgramFolder() { util::SetModuleDirectoryForTesting(""); }
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  const std::filesystem::path& Path() const { return dir_.path(); }
  std::string Template(const std::string& name) const {
    return (Path() / "bin" / "files" / name).string();
  }
  std::string SettingsPath() const { return (Path() / "Setting" / "Vellumora.set").string(); }

 private:
  TempDir dir_;
};

}  // namespace vellumora::testing
