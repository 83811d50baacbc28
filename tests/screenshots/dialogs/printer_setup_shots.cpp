// Pictures of the printer setup, the capability viewer, the image printing check and the
// label-sheet import, for looking at. The printer dialogs show the queues of a private CUPS
// server started here (one ready, one stopped).

#include <QCheckBox>
#include <QComboBox>

#include "controls/ControlId.h"
#include "render/printers/PrinterList.h"
#include "support/CupsTestServer.h"
#include "support/ShotRegistry.h"
#include "support/TempProgramFolder.h"
#include "tools/import_label/DlgImportLabel.h"
#include "tools/printer_setup/DlgDeviceCaps.h"
#include "tools/printer_setup/DlgPrintImage.h"
#include "tools/printer_setup/DlgSetupPrinter.h"

namespace {

using namespace vellumora;

VELLUMORA_SHOTS(ShootPrinterSetupDialogs) {
  testing::TempProgramFolder program;
  testing::CupsTestServer cups;
  // served is true only if every step succeeds: && stops at the first failure, and an empty name
  // from AddFileQueue counts as a failure.
  const bool served = cups.Start() && !cups.AddFileQueue("labels", "Front desk").empty() &&
                      !cups.AddFileQueue("archive", "Basement").empty() &&
                      cups.DisableQueue("archive") && cups.SetDefaultQueue("labels");
  render::PrinterList printers;
  // When the server did not come up, no printer is chosen and the dialogs show whatever list
  // PrinterList found. Otherwise the queue named labels is stored by its display line, not by its
  // bare name.
  for (int i = 0; served && i < printers.InstalledCount(); ++i)
    if (printers.Installed()[static_cast<size_t>(i)].name == "labels")
      printers.Settings().printer_name = printers.GetDisplayLine(i);
  // paper is a reference, so the edits below change the settings held by printers, which every
  // dialog here receives.
  settings::PrinterSettings& paper = printers.Settings();
  paper.edge_left = 4.5;
  paper.edge_top = 6.0;
  paper.edge_right = 3.2;
  paper.edge_bottom = 12.7;
  // A scale just under one: 177.8 / 178.3 is about 0.9972.
  paper.rate_x = 177.8 / 178.3;
  {
    tools::DlgSetupPrinter dialog(printers, {});
    context.shooter.Shoot(&dialog, "setup-printer");
  }
  {
    tools::DlgDeviceCaps dialog(printers, {});
    dialog.resize(700, 520);
    context.shooter.Shoot(&dialog, "device-caps");
  }
  {
    tools::DlgPrintImage dialog(printers, {});
    // Ticks the first and fifth colour boxes.
    for (int id : {tools::PrintImageLogic::kColorIds[0], tools::PrintImageLogic::kColorIds[4]})
      controls::FindControl<QCheckBox>(&dialog, id)->setChecked(true);
    context.shooter.Shoot(&dialog, "print-image");
  }
  {
    tools::DlgImportLabel dialog(printers.Settings(), {});
    // Picks the first sheet in the list so the dialog shows one chosen.
    controls::FindControl<QComboBox>(&dialog, tools::ImportLabelLogic::kSheetListId)
        ->setCurrentIndex(0);
    context.shooter.Shoot(&dialog, "import-label");
  }
}

}  // namespace
