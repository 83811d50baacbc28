/*
 * Works out once per run each grid cell's plan: the fixed text's width or the generation
 * parameters, plus the gap in drawing units. It also works out the line height. Plans are stored
 * row by row. MakeCell then joins a plan with its grid cell for one label, and generates and
 * measures only cells that are not fixed text.
 */
#include "model/FormatTextMaker.h"

#include "model/FormatTextBlock.h"
#include "util/Units.h"

namespace vellumora::model {

FormatTextMaker::FormatTextMaker(const FormatRowArray& grid, TextMeasurer& measurer)
    : grid_(grid), measurer_(measurer), text_height_(measurer.Measure("ABCXYZ").height) {
  // One plan per cell, at index row * kCellCount + column, which Plan relies on.
  plans_.reserve(static_cast<size_t>(grid.RowCount()) * FormatRow::kCellCount);
  for (int32_t r = 0; r < grid.RowCount(); ++r) {
    for (int32_t c = 0; c < FormatRow::kCellCount; ++c) {
      const FormatCell& source = *grid.GetCell(r, c);
      CellPlan plan;
      if (source.kind == FormatCell::kNormalText) {
        plan.fixed_width = measurer.Measure(source.text).width;
      } else {
        plan.parameters = CellKinds::GenerationParameters(source);
      }
      plan.gap = util::MmToHundredthsInch(source.gap);
      plans_.push_back(plan);
    }
  }
}

const FormatTextMaker::CellPlan& FormatTextMaker::Plan(int32_t row, int32_t column) const {
  return plans_[static_cast<size_t>(row) * FormatRow::kCellCount + static_cast<size_t>(column)];
}

void FormatTextMaker::MakeCell(int32_t row, int32_t column, int32_t sequence, CrtRandom& random,
                               FormatTextCell& cell) const {
  const FormatCell& source = *grid_.GetCell(row, column);
  const CellPlan& plan = Plan(row, column);
  // Resetting the cell first clears whatever the previous label left in a reused cell, such as a
  // generated text or a fixed pointer.
  cell = FormatTextCell();
  if (source.kind == FormatCell::kNormalText) {
    // Points at the grid's own string, so the grid must outlive the cell and stay unchanged while
    // the cell is used.
    cell.fixed = &source.text;
    cell.width = plan.fixed_width;
  } else {
    cell.generated = CellKinds::GenerateText(source, plan.parameters, sequence, random);
    cell.width = measurer_.Measure(cell.generated).width;
  }
  cell.gap = plan.gap;
  cell.leading = source.leading != 0;
}

}  // namespace vellumora::model
