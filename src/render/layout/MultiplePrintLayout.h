#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/BaseMultiple.h"
#include "render/layout/LabelMeasurer.h"
#include "render/layout/LayoutGrid.h"
#include "render/layout/LayoutPages.h"
#include "render/layout/PrintLayoutBase.h"
#include "render/layout/PrintRun.h"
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
//
// A run holds as many places as the list holds records, millions of them, so the layout keeps
// none: a sheet's places are laid out and its records measured when that sheet is wanted
// (PageWithTexts), the same whichever sheet is wanted and in whatever order. What a run costs
// is then one sheet at a time, whatever its length.
class MultiplePrintLayout : public PrintLayoutBase<model::BaseMultiple> {
 public:
  // Sets the run up: the sheets of the project's record range on the paper, measured (sheet by
  // sheet, later) in the project's font with the project's alignment. An empty record range or
  // a paper on which no label fits gives no pages. False, after telling the user, when one sheet
  // of the run would hold more places than a sheet may (MultipleRunRefusal). Call once, on a
  // fresh object. The measurer, like the project and the paper, must outlive the layout, and the
  // project must keep its records while the layout is used: the sheets are measured from them.
  bool Build(LabelMeasurer& measurer, const PaperSetup& paper, const model::BaseMultiple& project,
             util::MessageBoxService& messages);

  int PageCount() const { return page_count_; }
  // The run's places and its first record; empty when there are no pages.
  const MultipleRunPlaces& Places() const { return places_; }
  // The sheet's places with the measured texts of their records (the project's font is
  // selected into the measurer for the while and put back after). Empty for a page outside the
  // layout.
  MultipleLayoutPage PageWithTexts(int page) const;

 private:
  LabelMeasurer* measurer_ = nullptr;
  std::optional<LayoutGrid> grid_;
  MultipleRunPlaces places_;
  int page_count_ = 0;
  int32_t label_width_ = 0;
  int32_t label_height_ = 0;
};

}  // namespace vellumora::render
