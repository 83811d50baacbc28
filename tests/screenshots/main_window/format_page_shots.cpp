// The main window on its Format page with a project of three rows open, for looking at.

#include <QLineEdit>
#include <QTabWidget>
#include <QUrl>

#include "app/SheetMain.h"
#include "controls/ControlId.h"
#include "controls/ScriptedFileDialogService.h"
#include "pages/MenuCommands.h"
#include "pages/format/SheetMainPgFormat.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/printers/PrinterList.h"
#include "support/ShotRegistry.h"

namespace {

using namespace vellumora;

VELLUMORA_SHOTS(ShootFormatPage) {
  platform::ScriptedMessageBoxService messages;
  controls::ScriptedFileDialogService files;
  settings::AppOptions options;
  // An empty printer list, so no installed printers are read.
  render::PrinterList printers(std::vector<render::InstalledPrinter>{});
  app::SheetMainServices services;
  services.messages = &messages;
  services.files = &files;
  // about:blank keeps the News page from fetching anything.
  services.news_address = QUrl(QStringLiteral("about:blank"));
  app::SheetMain sheet("Vellumora", options, printers, services);
  pages::SheetMainPgFormat* page = sheet.FormatPage();
  sheet.Tabs()->setCurrentWidget(page);

  // The file dialog answer must be queued before kCmdNew runs, since the command asks for the new
  // project's path.
  files.ExpectChoose(controls::FileDialogKind::kNewProject,
                     (context.scratch / "stock tags.vqf").string());
  sheet.Controller().RunCommand(pages::kCmdNew);
  // Queued before AddRow so the add question it asks is answered Yes.
  messages.Expect(pages::FormatProjectPage::kAddQuestion, util::MessageResult::Yes);
  page->Logic().AddRow();
  const char* lot[] = {"Lot", "3~3=0", "/", "2~2=0", ""};
  for (int k = 0; k < 5; ++k) {
    // These ids are the base plus 256 per row plus 2 per box here: row 2 with k = 3 gives base +
    // 512 + 6 = base + 518.
    controls::FindControl<QLineEdit>(page, pages::SheetMainPgFormat::kGridIdBase + 2 * 256 + 2 * k)
        ->setText(QString::fromLatin1(lot[k]));
  }
  page->Grid().Select(2);
  context.shooter.Shoot(&sheet, "main-format-project");
}

}  // namespace
