#pragma once

#include <cstdint>
#include <vector>

#include "model/BaseMultiple.h"
#include "render/layout/LabelMeasurer.h"
#include "render/layout/LayoutPages.h"
#include "render/layout/PrintLayoutBase.h"
#include "render/layout/TextBlock.h"
#include "render/printers/PaperSetup.h"
#include "util/MessageBoxService.h"

namespace vellumora::render {

// One place of a Multiple layout, with the text of its record (none for a skipped place).
struct MultipleLabelItem {
  LabelRectMm rect;  // mm, scaled by the calibration ratios
  TextBlock text;
  bool skip = true;
};
using MultipleLayoutRow = LayoutRow<MultipleLabelItem>;
using MultipleLayoutPage = LayoutPage<MultipleLabelItem>;

// The sheets of a Multiple project's run: one label per record of the print range, in record
// order from the start place on, each with its own measured text.
class MultiplePrintLayout : public PrintLayoutBase<MultipleLabelItem, model::BaseMultiple> {
 public:
  // Lays the project out, measuring every record in the project's font (selected into the
  // measurer for the run and put back after) with the project's alignment. An empty record
  // range or a paper on which no label fits gives no pages. False, after telling the user,
  // when the run asks for more places than one run may hold. Call once, on a fresh object.
  bool Build(LabelMeasurer& measurer, const PaperSetup& paper, const model::BaseMultiple& project,
             util::MessageBoxService& messages);
};

}  // namespace vellumora::render
