#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/Align.h"
#include "model/BaseFormat.h"
#include "model/CrtRandom.h"
#include "model/FormatTextBlock.h"
#include "model/FormatTextMaker.h"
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
//
// The layout keeps each place with its overflow flags, not its text: a run may hold a hundred
// thousand labels, each with the grid's texts. The texts of one page are made again when that
// page is wanted (PageWithTexts), from where the generator stood when the page began, so they
// are the very texts the run generated, whichever page is wanted and in whatever order.
class FormatPrintLayout : public KeptPagesLayout<FormatLabelItem, model::BaseFormat> {
 public:
  // Lays the project out, generating the texts with the program's random generator (label
  // after label, as they are printed; the generator is left where the last label left it) and
  // measuring them in the project's font with the given alignment. A paper on which no label
  // fits gives no pages. False, after telling the user, when the run asks for more places than
  // one run may hold. Call once, on a fresh object. The measurer, like the project and the
  // paper, must outlive the layout: the pages' texts are measured with it again.
  bool Build(LabelMeasurer& measurer, const PaperSetup& paper, const model::BaseFormat& project,
             const model::Align& align, model::CrtRandom& random,
             util::MessageBoxService& messages);

  // The page's places with the texts of its printed labels in their items' blocks (Pages()
  // holds the places without them). Empty for a page outside the layout.
  FormatLayoutPage PageWithTexts(int page) const;

 private:
  // Generates and measures the texts of place i (the run's i-th place) into its item.
  void MeasureItem(FormatLabelItem& item, int64_t place, model::CrtRandom& random) const;

  LabelMeasurer* measurer_ = nullptr;
  model::Align align_;
  std::unique_ptr<model::FormatTextMaker> maker_;
  // Where the generator stood at the start of each page.
  std::vector<model::CrtRandom> page_random_;
  int64_t start_ = 0;
  int64_t per_page_ = 0;
  int32_t label_width_ = 0;
  int32_t label_height_ = 0;
  double rings_mm_ = 0;
};

}  // namespace vellumora::render
