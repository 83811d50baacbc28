#pragma once

#include <string>
#include <vector>

#include "model/Place.h"
#include "settings/PrinterSettings.h"
#include "tools/import_label/LabelSheetTemplates.h"
#include "util/MessageBoxService.h"

namespace vellumora::settings {
class SettingsFile;
}

namespace vellumora::tools {

// The rules of "Import standard label", apart from its widgets: the list of sheets, the
// remembered choice and unit, the info text, and the import into the dialog's own Place
// record (which the caller copies into its project on OK), with the paper of the printer setup
// changed too when the user says so.
class ImportLabelLogic {
 public:
  static constexpr const char* kCaption = "Import standard label";
  static constexpr const char* kHelpTopic = "tools/importlabel.htm";
  static constexpr const char* kChangePaperQuestion =
      "The action will modify place properties of current project,\nclick\tYes\tto change paper "
      "size also\nclick\tNo \tto import place properties only\n";
  static constexpr const char* kContinueQuestion =
      "The action will modify place properties of current project,\ndo you want to continue?\n";
  // Control ids.
  static constexpr int kSheetListId = 1039;
  static constexpr int kInchId = 1042;
  static constexpr int kMillimetreId = 1043;
  static constexpr int kInfoId = 1041;
  static constexpr int kImportId = 1044;
  // Two sheets' papers closer than this are the same paper (Letter is 215.9 mm; the computed
  // sizes carry rounding).
  static constexpr double kPaperToleranceMm = 0.01;

  ImportLabelLogic();

  std::vector<std::string> Entries() const;
  // The remembered sheet and unit, when the settings file exists; a stored row outside the
  // list selects the default row.
  void Load(settings::SettingsFile& settings);
  void Save(settings::SettingsFile& settings) const;

  int Selected() const { return selected_; }
  void Select(int row);
  bool InInches() const { return in_inches_; }
  void SetInInches(bool in_inches) { in_inches_ = in_inches; }
  std::string InfoText() const;

  // The import with a sheet selected: asks the question that fits the printer setup's paper
  // (Yes/No/Cancel when the sheet's paper differs from it, Yes/No otherwise); on Yes to the
  // first the printer settings get the sheet's paper as their custom size. True when the Place
  // record was filled (the dialog then ends with OK).
  bool Import(util::MessageBoxService& messages, settings::PrinterSettings& printer);

  const model::Place& ImportedPlace() const { return place_; }

 private:
  std::vector<LabelSheetTemplate> sheets_;  // in millimetres
  int selected_ = 4;
  bool in_inches_ = false;
  model::Place place_;
};

}  // namespace vellumora::tools
