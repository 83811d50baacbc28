// The main window just after start-up, when the last Single project names image files that are
// gone: the message that names them, over the window, for looking at.

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "model/BaseSingle.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedSheet.h"
#include "support/ShotRegistry.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace {

using namespace vellumora;

VELLUMORA_SHOTS(ShootUnreadableImagesAtStartUp) {
  model::BaseSingle project;
  int32_t version = 0;
  if (!project.Open(util::JoinPath(util::FilesDirectory(), "default.vqs"), &version, nullptr)) {
    std::fprintf(stderr, "no Single template\n");
    return;
  }
  const char* gone[] = {"shop logo.bmp", "stamp.bmp"};
  for (int i = 0; i < 2; ++i) {
    project.common.images[i].used = 1;
    project.common.images[i].SetFilePath((context.scratch / gone[i]).string());
  }
  const std::string path = (context.scratch / "parcel labels.vqs").string();
  settings::SettingsFile settings;
  if (!project.SaveAs(path) || !settings.CreateOrOpen() || !settings.SaveSingleLastProject(path)) {
    return;
  }

  // The program's own message boxes, as the user sees them.
  testing::MessageBoxSheet window;
  app::SheetMain& sheet = window.sheet;
  sheet.SetActiveIndex(0);
  const QString file = context.folder + "/main-unreadable-images.png";
  bool shot = false;
  QTimer::singleShot(800, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    QRect around = sheet.frameGeometry().united(box->frameGeometry()).adjusted(-10, -10, 10, 10);
    shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(around).save(file);
    box->close();
  });
  sheet.show();
  QTest::qWait(1500);
  sheet.hide();
  if (shot) {
    std::printf("%s\n", qPrintable(file));
  } else {
    std::fprintf(stderr, "no message at start-up\n");
  }
  settings.SaveSingleLastProject("");
}

}  // namespace
