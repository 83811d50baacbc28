#pragma once

// A program folder of its own for a test: a temporary folder holding copies of the build's
// new-project templates (bin/files) and shipped images (bin/images, where the program also
// writes thumbnails), with the program's folder pointed at it for the test's lifetime, so that
// the settings file, templates, images and guards of the code under test live there.

#include <filesystem>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "util/ProgramFolders.h"

namespace vellumora::testing {

class TempProgramFolder {
 public:
  // with_shipped_files: copy bin/files and bin/images from the build's program folder.
  explicit TempProgramFolder(bool with_shipped_files = true) {
    namespace fs = std::filesystem;
    fs::create_directories(Path() / "bin" / "files");
    const fs::path build(ProgramDir());
    for (const char* shipped : {"files", "images"}) {
      if (with_shipped_files && fs::exists(build / "bin" / shipped)) {
        fs::copy(build / "bin" / shipped, Path() / "bin" / shipped,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      }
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

  // Puts a copy of the built program here, with the build's help pages and button pictures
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
    return (Path() / "vellumora").string();
  }

 private:
  TempDir dir_;
};

}  // namespace vellumora::testing
