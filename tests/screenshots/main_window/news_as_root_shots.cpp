// The main window on its News page when the program runs as root: the page says why it does not
// load the news and gives the address instead, for looking at.

#include <unistd.h>

#include <QTabWidget>

#include "app/SheetMain.h"
#include "controls/ScriptedFileDialogService.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/printers/PrinterList.h"
#include "support/ShotRegistry.h"

namespace {

using namespace vellumora;

VELLUMORA_SHOTS(ShootNewsPageAsRoot) {
  if (geteuid() != 0) return;  // as another user the page loads the news itself
  platform::ScriptedMessageBoxService messages;
  controls::ScriptedFileDialogService files;
  settings::AppOptions options;
  render::PrinterList printers(std::vector<render::InstalledPrinter>{});
  app::SheetMainServices services;
  services.messages = &messages;
  services.files = &files;
  app::SheetMain sheet("Vellumora", options, printers, services);
  sheet.Tabs()->setCurrentWidget(sheet.NewsPage());
  context.shooter.Shoot(&sheet, "main-news-as-root");
}

}  // namespace
