// Pictures of the batch re-saver over a scanned folder, the About box and the record-size
// table, for looking at.

#include <QTest>
#include <filesystem>

#include "settings/SettingsFile.h"
#include "support/ChildProcess.h"
#include "support/ShotRegistry.h"
#include "tools/about/DlgAbout.h"
#include "tools/record_size/DlgFileSize.h"
#include "tools/resaver/DlgResaveImage.h"
#include "util/ProgramFolders.h"

namespace {

using namespace vellumora;
namespace fs = std::filesystem;

// Creates the parent folder first, then has ImageMagick's convert draw a plasma fractal of the
// given WxH size, so convert must be on the path.
void MakePicture(const fs::path& path, const char* size) {
  fs::create_directories(path.parent_path());
  vellumora::testing::RunProcess({"convert", "-size", size, "plasma:fractal", path.string()});
}

VELLUMORA_SHOTS(ShootToolsDialogs) {
  // The re-saver reads and writes its settings in the program folder: a scratch one here.
  const fs::path program = context.scratch / "tools-program";
  const fs::path photos = context.scratch / "photos";
  fs::create_directories(program);
  // The module directory is overridden for the whole process, so the old value is kept here and
  // restored at the end for the shots that follow.
  const std::string before = util::ModuleDirectory();
  util::SetModuleDirectoryForTesting(program.string());
  MakePicture(photos / "beach.jpg", "640x480");
  MakePicture(photos / "garden.jpg", "800x600");
  MakePicture(photos / "logo.gif", "120x80");
  MakePicture(photos / "scan.bmp", "640x480");
  MakePicture(photos / "label.png", "320x200");
  // Three pictures go in a holiday subfolder, so the scanned folder has nesting; MakePicture
  // creates the subfolder.
  MakePicture(photos / "holiday/boat.jpg", "640x480");
  MakePicture(photos / "holiday/harbour.jpg", "1024x768");
  MakePicture(photos / "holiday/map.gif", "300x300");
  {
    // The settings object is scoped so it is gone before the re-saver opens its own. If
    // CreateOrOpen fails, nothing is saved and the dialog reads whatever the scratch folder holds.
    settings::SettingsFile file;
    settings::ResaveSource source;
    source.folder = photos.string();
    settings::ResaveTarget target;
    target.folder = (context.scratch / "labels" / "images").string();
    if (file.CreateOrOpen()) {
      file.SaveResaveSource(source);
      file.SaveResaveTarget(target);
    }
  }
  {
    tools::DlgResaveImage dialog({});
    dialog.resize(720, 640);
    context.shooter.Shoot(&dialog, "resave-images");
  }
  {
    tools::DlgAbout dialog({});
    context.shooter.Shoot(&dialog, "about-box");
  }
  {
    tools::DlgFileSize dialog({});
    context.shooter.Shoot(&dialog, "file-size");
  }
  // Puts back the directory saved before the override.
  util::SetModuleDirectoryForTesting(before);
}

}  // namespace
