#pragma once

#include <cstdint>

#include "model/Border.h"
#include "model/Place.h"
#include "render/printers/PaperSetup.h"

namespace vellumora::render {

// A rectangle in millimetres: a label's place (scaled by the calibration ratios) or a part of
// the paper.
struct LabelRectMm {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  bool operator==(const LabelRectMm&) const = default;
};

// The grid of label places on one sheet: how many columns and rows of labels fit in the usable
// part of the paper, and where each place lies.
class LayoutGrid {
 public:
  LayoutGrid(const PaperSetup& paper, const model::Place& place);

  // Both 0 when not one label fits (or the paper or geometry is unusable): such a run has no
  // pages.
  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  int64_t PerPage() const { return int64_t{columns_} * rows_; }
  bool Empty() const { return PerPage() == 0; }

  // The label's width and height in hundredths of an inch, as text is measured against.
  int32_t LabelWidthHundredths() const;
  int32_t LabelHeightHundredths() const;
  double LabelWidthMm() const { return label_width_; }
  double LabelHeightMm() const { return label_height_; }
  // The rectangle of the place in that column and row of the sheet (0-based), as the walker
  // gives it.
  LabelRectMm PlaceRect(int32_t column, int32_t row) const;

  // Walks the places in order (left to right, rows top to bottom, sheet after sheet), giving
  // each one's rectangle. StartPage/StartRow say when a new sheet or row begins.
  class Walker {
   public:
    explicit Walker(const LayoutGrid& grid) : grid_(grid) {}
    // Moves to place i (called with i = 0, 1, 2...): answers the rectangle and whether a new
    // sheet and a new row start there.
    LabelRectMm Next(int64_t i, bool* new_page, bool* new_row);

   private:
    const LayoutGrid& grid_;
    double x_ = 0;
    double y_ = 0;
  };

 private:
  double label_width_;
  double label_height_;
  double gap_x_;
  double gap_y_;
  double margin_left_;
  double margin_top_;
  double ratio_x_;
  double ratio_y_;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
};

// Whether the border's rings take room from the text (used, with rings of some thickness).
bool BorderRingsCounted(const model::Border& border);
// The room the rings take across the label, both sides together, mm; 0 when not counted.
double RingsAllowanceMm(const model::Border& border);

}  // namespace vellumora::render
