#pragma once

#include <cstdint>
#include <string>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/LabelGeometry.h"
#include "model/Place.h"
#include "model/Trace.h"
#include "render/layout/LayoutGrid.h"
#include "render/printers/PaperSetup.h"
#include "util/MessageBoxService.h"

namespace vellumora::render {

// How many columns and rows of labels one sheet holds, as the layout counts them. Both 0 when
// not one label fits, or when the paper is not known: no start is checked against such a
// sheet.
struct SheetGrid {
  int32_t columns = 0;
  int32_t rows = 0;

  static SheetGrid Of(const LayoutGrid& grid) { return {grid.Columns(), grid.Rows()}; }
  static SheetGrid Of(const PaperSetup& paper, const model::Place& place) {
    return Of(LayoutGrid(paper, place));
  }
  bool Empty() const { return columns <= 0 || rows <= 0; }
};

// What the start place is called: a Single or Format range starts at a "label", a Multiple
// range at a "place".
inline constexpr const char* kSingleFormatPlaceName = "label";
inline constexpr const char* kMultiplePlaceName = "place";

// Every refusal of a run that would print no label begins so.
inline constexpr const char* kNothingToPrint = "Nothing to print: ";
// A layout that came out without a page all the same: told, never passed off as printed.
inline constexpr const char* kNoLabelLaidOut = "Nothing to print: no label lies on the paper.";

// When the range starts beyond the sheet (its start row, column or place, whichever way it
// starts, lies past the sheet's rows, columns or places): the message that names the start and
// what the sheet holds. Such a start leaves whole sheets blank before the first label. Empty
// when the start lies on the sheet, or the sheet is empty.
std::string StartOffSheetMessage(const model::Trace& trace, SheetGrid sheet,
                                 const char* place_name);

// Why a preview, close-up or print of the project on the paper must not run, checked before
// the layout in this order: the unprintable edges leave no room or no label fits the paper, the
// range starts off the sheet, the range holds no label, every label of the range lies off the
// printable part of the paper (the paper less its four edges, the calibration ratios applied).
// Empty when the run prints at least one label.
std::string RunRefusal(const PaperSetup& paper, const model::BaseSingle& project);
std::string RunRefusal(const PaperSetup& paper, const model::BaseFormat& project);
std::string RunRefusal(const PaperSetup& paper, const model::BaseMultiple& project);

// Shows the refusal (caption "Message"); true when there is none.
bool CheckRunPrints(util::MessageBoxService& messages, const std::string& refusal);

// What every preview, close-up and print checks before it lays the project out on the paper:
// the label geometry (model::ValidateLabelGeometry), then RunRefusal. False after telling the
// user why.
template <typename Project>
bool CheckRunAllowed(util::MessageBoxService& messages, const PaperSetup& paper,
                     const Project& project) {
  return model::ValidateLabelGeometry(messages, project.place) &&
         CheckRunPrints(messages, RunRefusal(paper, project));
}

}  // namespace vellumora::render
