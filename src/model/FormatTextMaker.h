#pragma once

#include <cstdint>
#include <vector>

#include "model/CellKinds.h"
#include "model/CrtRandom.h"
#include "model/FormatRowArray.h"
#include "model/TextMeasurer.h"

namespace vellumora::model {

struct FormatTextCell;

// What the texts of a Format run share from label to label, worked out once for the run: each
// cell's parameters read, each fixed text measured (the same on every label, and it may be
// long), each gap in drawing units, and the height of a line. So a label costs only what its
// generated cells cost, however long the grid's fixed texts are.
class FormatTextMaker {
 public:
  // Measures in the font selected into the measurer now; the grid and the measurer must
  // outlive the maker, the grid unchanged, and the measurer keep the font for the maker's
  // measuring.
  FormatTextMaker(const FormatRowArray& grid, TextMeasurer& measurer);

  int32_t RowCount() const { return grid_.RowCount(); }
  // The height of a line in the font: that of "ABCXYZ".
  int32_t TextHeight() const { return text_height_; }

  // Cell (row, column) of the label with that sequence number: its text (fixed texts shared
  // with the grid, others generated, drawing from the generator as their kind needs), its width,
  // gap and leading flag. Placing it in the row is the block's work.
  void MakeCell(int32_t row, int32_t column, int32_t sequence, CrtRandom& random,
                FormatTextCell& cell) const;

 private:
  struct CellPlan {
    CellParameters parameters;  // kinds 1-4
    int32_t fixed_width = 0;    // kind 0
    int32_t gap = 0;
  };
  const CellPlan& Plan(int32_t row, int32_t column) const;

  const FormatRowArray& grid_;
  TextMeasurer& measurer_;
  std::vector<CellPlan> plans_;  // row by row, FormatRow::kCellCount a row
  int32_t text_height_ = 0;
};

}  // namespace vellumora::model
