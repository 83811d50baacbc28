/*
 * Keeps the sheet list converted to millimetres, the selected row and unit, and the Place record
 * that an import fills. Select keeps selected_ a valid index; the default row 4 lies inside the
 * eleven sheets. InfoText and Import rely on this when they index sheets_ unchecked. Import
 * compares the sheet's computed paper with the printer's paper and asks the matching question
 * before it fills the record.
 */
#include "tools/import_label/ImportLabelLogic.h"

#include <cmath>

#include "render/printers/PaperSetup.h"
#include "settings/SettingsFile.h"

namespace vellumora::tools {
namespace {

constexpr int kDefaultRow = 4;

// Width and height must each differ by less than 0.01 mm, so a sheet computed as 215.9 mm matches
// a Letter setup despite rounding.
bool SamePaper(const SheetPaper& sheet, const render::PaperSetup& paper) {
  return std::fabs(sheet.width - paper.paper_width) < ImportLabelLogic::kPaperToleranceMm &&
         std::fabs(sheet.height - paper.paper_height) < ImportLabelLogic::kPaperToleranceMm;
}

}  // namespace

ImportLabelLogic::ImportLabelLogic() {
  // The sheets are converted once, so each row of sheets_ matches the same row of the combo list.
  for (const LabelSheetTemplate& inches : LabelSheetsInInches())
    sheets_.push_back(InMillimetres(inches));
}

std::vector<std::string> ImportLabelLogic::Entries() const {
  std::vector<std::string> entries;
  for (const LabelSheetTemplate& sheet : sheets_) entries.push_back(LabelSheetEntry(sheet));
  return entries;
}

void ImportLabelLogic::Load(settings::SettingsFile& settings) {
  const settings::ImportLabelOptions options = settings.LoadImportLabelOptions();
  Select(options.sheet);
  // Only a stored unit of 1 means millimetres; any other value selects inches, which matches Save
  // writing 0 for inches.
  in_inches_ = options.unit != 1;
}

void ImportLabelLogic::Save(settings::SettingsFile& settings) const {
  settings.SaveImportLabelOptions({selected_, in_inches_ ? 0 : 1});
}

void ImportLabelLogic::Select(int row) {
  selected_ = row >= 0 && row < static_cast<int>(sheets_.size()) ? row : kDefaultRow;
}

std::string ImportLabelLogic::InfoText() const {
  return LabelSheetInfo(sheets_[static_cast<size_t>(selected_)], in_inches_);
}

bool ImportLabelLogic::Import(util::MessageBoxService& messages,
                              settings::PrinterSettings& printer) {
  const LabelSheetTemplate& sheet = sheets_[static_cast<size_t>(selected_)];
  const SheetPaper paper = PaperOfSheet(sheet);
  // A differing paper gets Yes/No/Cancel. Cancel leaves both records untouched, Yes also gives the
  // printer the sheet's size as custom paper, and No imports the place only.
  if (!SamePaper(paper, render::PaperSetup::Fill(printer))) {
    const util::MessageResult answer =
        messages.Show(kChangePaperQuestion, util::kMessageCaption,
                      util::MessageButtons::YesNoCancel, util::MessageIcon::Question);
    if (answer == util::MessageResult::Cancel) return false;
    if (answer == util::MessageResult::Yes) {
      printer.custom_paper_width = paper.width;
      printer.custom_paper_height = paper.height;
      printer.use_custom_paper = 1;
    }
  } else if (messages.Show(kContinueQuestion, util::kMessageCaption, util::MessageButtons::YesNo,
                           util::MessageIcon::Question) != util::MessageResult::Yes) {
    return false;
  }
  // This is reached only after a go-ahead, and the lengths are in millimetres, as sheets_ holds
  // them.
  place_.margin_x = sheet.margin_left;
  place_.margin_y = sheet.margin_top;
  place_.label_width = sheet.label_width;
  place_.label_height = sheet.label_height;
  place_.gap_x = sheet.gap_width;
  place_.gap_y = sheet.gap_height;
  return true;
}

}  // namespace vellumora::tools
