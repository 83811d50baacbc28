// Screenshots of the main window on each of its pages, and with a menu open, for people to
// look at; run by tests/screenshots/take-main-window-screenshots.sh under Xvfb.

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/SheetMain.h"
#include "controls/ScriptedFileDialogService.h"
#include "pages/MenuCommands.h"
#include "pages/single/SheetMainPgSingle.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/printers/PrinterList.h"
#include "support/ShotRegistry.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "support/WindowShots.h"

using namespace vellumora;

// Builds the main sheet directly, with scripted message and file services and an empty printer
// list, so no real dialog or printer is needed. The process returns 2 without an output folder and
// 1 when any shot failed.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s output-folder\n", argv[0]);
    return 2;
  }
  testing::WindowShooter shooter(QString::fromLocal8Bit(argv[1]));
  testing::TempProgramFolder program;
  testing::TempDir work;
  testing::WriteFileBytes(work.File("news.html"),
                          "<html><body style='font-family:sans-serif'><h2>Vellumora news</h2>"
                          "<p>New label sheets for the spring catalogue.</p></body></html>");

  platform::ScriptedMessageBoxService messages;
  controls::ScriptedFileDialogService files;
  settings::AppOptions options;
  render::PrinterList printers(std::vector<render::InstalledPrinter>{});
  app::SheetMainServices services;
  services.messages = &messages;
  services.files = &files;
  // The news page shows a local HTML file, so the shot needs no network.
  services.news_address = QUrl::fromLocalFile(QString::fromStdString(work.File("news.html")));
  app::SheetMain sheet("Vellumora", options, printers, services);

  shooter.Shoot(&sheet, "main-single-no-project");

  // The file dialog's answer is scripted before kCmdNew asks for it, so the command makes the
  // project without waiting for a user.
  files.ExpectChoose(controls::FileDialogKind::kNewProject, work.File("address labels.vqs"));
  sheet.Controller().RunCommand(pages::kCmdNew);
  sheet.SinglePage()->SetEditorText("Vellumora Label Works\n27 Mill Lane\nRiverside LN4 7QT");
  shooter.Shoot(&sheet, "main-single-project");

  // The last page is the news page. The wait gives its web view time to load before the shot.
  sheet.SetActiveIndex(sheet.PageCount() - 1);
  QTest::qWait(1500);  // the web page
  shooter.Shoot(&sheet, "main-news");
  sheet.SetActiveIndex(0);

  // The Project menu, open under its item: the whole screen shows the popup with the window.
  sheet.show();
  // The screen grab needs the window on screen. When it is not exposed, only a warning is printed
  // and the shots go on.
  if (!QTest::qWaitForWindowExposed(&sheet)) std::fprintf(stderr, "never exposed\n");
  // The timer is armed before the click, so it fires while the popup is open. It grabs the whole
  // screen, because the popup is a window of its own, then crops to the frame plus 10 pixels each
  // side and closes the popup.
  QTimer::singleShot(400, [&] {
    QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QRect around = sheet.frameGeometry().adjusted(-10, -10, 10, 10);
    screen.copy(around).save(QString::fromLocal8Bit(argv[1]) + "/main-project-menu.png");
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  QTest::mouseClick(&sheet, Qt::LeftButton, {}, sheet.MenuRects()[0].center());
  // The menu shot's path is printed on standard output.
  std::printf("%s/main-project-menu.png\n", argv[1]);
  sheet.hide();
  testing::ShotContext context{shooter, QString::fromLocal8Bit(argv[1]), work.path()};
  // Shots registered elsewhere run afterwards, sharing the same shooter, output folder and work
  // folder.
  testing::RunRegisteredShots(context);
  return shooter.Failures() == 0 ? 0 : 1;
}
