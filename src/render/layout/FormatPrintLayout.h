#pragma once

#include <cstdint>
#include <vector>

#include "model/Align.h"
#include "model/BaseFormat.h"
#include "model/CrtRandom.h"
#include "model/FormatTextBlock.h"
#include "render/layout/LabelMeasurer.h"
#include "render/layout/LayoutPages.h"
#include "render/layout/PrintLayoutBase.h"
#include "render/printers/PaperSetup.h"
#include "util/MessageBoxService.h"

namespace vellumora::render {

// One place of a Format layout: the label's generated text, measured, with its overflow flags
// (model::FormatLabelItem), and where the place lies.
struct FormatLabelItem : model::FormatLabelItem {
  FormatLabelItem() { skip = true; }
  LabelRectMm rect;  // mm, scaled by the calibration ratios
};
using FormatLayoutRow = LayoutRow<FormatLabelItem>;
using FormatLayoutPage = LayoutPage<FormatLabelItem>;

// The sheets of a Format project's run: every printed label gets the text its grid generates
// for its number in the run (0 for the first printed label).
class FormatPrintLayout : public PrintLayoutBase<FormatLabelItem, model::BaseFormat> {
 public:
  // Lays the project out, generating the texts with the program's random generator (label
  // after label, as they are printed) and measuring them in the project's font with the given
  // alignment. A paper on which no label fits gives no pages. False, after telling the user,
  // when the run asks for more places than one run may hold. Call once, on a fresh object.
  bool Build(LabelMeasurer& measurer, const PaperSetup& paper, const model::BaseFormat& project,
             const model::Align& align, model::CrtRandom& random,
             util::MessageBoxService& messages);
};

}  // namespace vellumora::render
