// The main window on its Multiple page with a project of a few address records open.

#include "app/SheetMain.h"
#include "controls/ScriptedFileDialogService.h"
#include "model/BaseMultiple.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/printers/PrinterList.h"
#include "support/ShotRegistry.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace {

using namespace vellumora;

// Builds a project file on disk from the shipped template, then opens it by path the way the page
// would.
VELLUMORA_SHOTS(ShootMultiplePage) {
  model::BaseMultiple project;
  int32_t version = 0;
  // Without the template there is nothing to show: the shot reports it and returns without a
  // picture.
  if (!project.Open(util::JoinPath(util::FilesDirectory(), "default.vqm"), false, &version,
                    nullptr)) {
    std::fprintf(stderr, "no Multiple template\n");
    return;
  }
  // The template's records are dropped, so only the five below remain; their lines are separated
  // by plain \n.
  project.records.Clear();
  for (const char* record :
       {"Ada Quill\n14 Orchard Row\nBramford BR2 6LT", "Tomas Reed\n3 Station Approach\nHollins",
        "Mira Cole\n88 Canal Street\nWestmere WM4 0QS", "Jon Hale\n7 Mill Lane\nRiverside",
        "Priya Shah\n21 Harbour View\nSaltmarsh SM1 2AB"}) {
    project.records.AppendBytes(record);
  }
  // Record index 2 is made current, so the page opens on a record in the middle.
  project.current_record = 2;
  // The look of a project made with New and every box ticked.
  project.common.border.used = 1;
  project.common.bkgnd.used = 1;
  project.common.images[0].used = 1;
  const std::string path = (context.scratch / "addresses.vqm").string();
  // If saving fails, the shot ends without a picture.
  if (!project.SaveAs(path)) return;

  platform::ScriptedMessageBoxService messages;
  controls::ScriptedFileDialogService files;
  settings::AppOptions options;
  render::PrinterList printers(std::vector<render::InstalledPrinter>{});
  app::SheetMainServices services;
  services.messages = &messages;
  services.files = &files;
  // An empty news address.
  services.news_address = QUrl();
  app::SheetMain sheet("Vellumora", options, printers, services);
  sheet.MultiplePage()->Logic().OpenByPath(path, true);
  // Index 1 switches the window to the Multiple page.
  sheet.SetActiveIndex(1);
  context.shooter.Shoot(&sheet, "main-multiple-project");
}

}  // namespace
