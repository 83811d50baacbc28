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

  // Puts a copy of the built program here, with the build's help pages and shipped files
  // linked beside it, so that the program started from here uses this folder as its own (it
  // finds its folder through its executable, which a link would resolve to the build).
  std::string InstallProgram() const {
    namespace fs = std::filesystem;
    fs::path build(ProgramDir());
    fs::copy_file(build / "vellumora", Path() / "vellumora", fs::copy_options::overwrite_existing);
    fs::create_directory_symlink(build / "help", Path() / "help");
    if (fs::exists(build / "bin" / "bitmaps")) {
      fs::create_directory_symlink(build / "bin" / "bitmaps", Path() / "bin" / "bitmaps");
    }
    // The program writes below its images (thumbnails): those are copied, not linked.
    if (fs::exists(build / "bin" / "images")) {
      fs::copy(build / "bin" / "images", Path() / "bin" / "images",
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    return (Path() / "vellumora").string();
  }

 private:
  TempDir dir_;
};

}  // namespace vellumora::testing
