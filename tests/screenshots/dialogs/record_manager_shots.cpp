// Pictures of the record manager with thirty records, its add, edit and import dialogs, and the
// Multiple page's record position dialog.

#include <QTableView>

#include "controls/ControlId.h"
#include "controls/LabelRichEdit.h"
#include "model/BaseMultiple.h"
#include "pages/multiple/DlgAddRecordPos.h"
#include "support/ShotRegistry.h"
#include "tools/record_manager/DlgAddRecord.h"
#include "tools/record_manager/DlgEditRecord.h"
#include "tools/record_manager/DlgImportRecords.h"
#include "tools/record_manager/DlgMngRecord.h"

namespace {

using namespace vellumora;

// Thirty records whose parts cycle at different rates: names every 10, streets every 5, towns
// every 6. For example, i = 7 gives Kit Marlow, 8 Canal Street, Hollins. Every fourth record (i =
// 0, 4, ..., 28, eight in all) also gets a postcode line of 1000 + 37i, so i = 4 gets Postcode
// 1148.
model::BaseMultiple ThirtyRecords() {
  const char* names[] = {"Ada Quill", "Tomas Reed", "Mira Cole",  "Jon Hale",  "Priya Shah",
                         "Lena Roth", "Omar Diaz",  "Kit Marlow", "Ines Vega", "Hugo Brandt"};
  const char* streets[] = {"Orchard Row", "Station Approach", "Canal Street", "Mill Lane",
                           "Harbour View"};
  const char* towns[] = {"Bramford",  "Hollins",   "Westmere",
                         "Riverside", "Saltmarsh", "Caf\xE9 Hill"};
  model::BaseMultiple project;
  for (int i = 0; i < 30; ++i) {
    // Record lines are joined with CRLF.
    std::string record = std::string(names[i % 10]) + "\r\n" + std::to_string(i + 1) + " " +
                         streets[i % 5] + "\r\n" + towns[i % 6];
    if (i % 4 == 0) record += "\r\nPostcode " + std::to_string(1000 + i * 37);
    project.records.AppendBytes(record);
  }
  project.path = "/home/office/labels/members.vqm";
  project.current_record = 0;
  return project;
}

VELLUMORA_SHOTS(ShootRecordManager) {
  {
    tools::DlgMngRecord dialog({});
    // The dialog is started from the returned project, with no file opened from disk.
    dialog.StartForProject(ThirtyRecords());
    dialog.resize(720, 520);
    // Rows 3 and 4 are selected before the first picture, so the Top command below moves exactly
    // these two.
    dialog.SelectRows({3, 4}, 3);
    context.shooter.Shoot(&dialog, "record-manager");
    // The two selected records sent to the top: the others keep their order below them.
    dialog.Manager().RunCommand(tools::RecordManager::kCmdTop);
    context.shooter.Shoot(&dialog, "record-manager-moved-to-top");
  }
  {
    tools::DlgAddRecord dialog(tools::AddRecordRules(3, 4, 30), {});
    // The text box is found by the object name that ControlName derives from its id. This text
    // uses plain \n, unlike the CRLF records above.
    dialog.findChild<controls::LabelRichEdit*>(controls::ControlName(tools::DlgAddRecord::kIdText))
        ->SetText("Nell Avery\n5 Quarry Road\nStonebridge");
    context.shooter.Shoot(&dialog, "add-record");
  }
  {
    tools::DlgEditRecord dialog("Tomas Reed\r\n2 Station Approach\r\nHollins HL9 1AD", {});
    context.shooter.Shoot(&dialog, "edit-record");
  }
  {
    tools::DlgImportRecords dialog({});
    context.shooter.Shoot(&dialog, "import-records");
  }
  {
    pages::DlgAddRecordPos dialog(0, 5);
    context.shooter.Shoot(&dialog, "record-position");
  }
}

}  // namespace
