#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Place.h"
#include "util/Rect.h"

namespace vellumora::pages {

// One cell of the position page: where a column or row of labels starts and ends on the
// paper, in millimetres as the Place record gives them (the calibration ratios do not apply).
struct PositionCell {
  util::Rect rect;       // the white cell with its outline
  util::Rect text_rect;  // inside it, where the texts go
  std::string start;     // "%.2f"; for rows right-aligned in 6 characters
  std::string name;      // "column %d" / "row %d"
  std::string end;
};

// The position page's picture: a strip of one cell per column across the top, framed, and one
// cell per row below it.
struct PositionChart {
  util::Rect strip;  // the column cells together, framed around
  std::vector<PositionCell> columns;
  std::vector<PositionCell> rows;
};

// The chart for the layout's grid in the page's client rectangle; line_height is the fixed
// font's line ("ABCDEFG") plus 2. A grid without columns (no label fits) draws no column and
// no row cells.
PositionChart BuildPositionChart(const util::Rect& client, int32_t line_height, int32_t columns,
                                 int32_t rows, const model::Place& place);

}  // namespace vellumora::pages
