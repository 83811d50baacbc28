#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Align.h"
#include "model/CrtRandom.h"
#include "model/FormatRow.h"
#include "model/FormatRowArray.h"
#include "model/FormatTextMaker.h"
#include "model/TextMeasurer.h"
#include "util/Rect.h"

namespace vellumora::model {

// One generated cell of one label, measured.
struct FormatTextCell {
  // The cell's text: the grid cell's own for fixed text, else the one generated for the label.
  std::string_view Text() const { return fixed != nullptr ? *fixed : generated; }

  // A fixed text is shared with the grid (which must outlive the cell), not copied: it is the
  // same on every label, and it may be long.
  const std::string* fixed = nullptr;
  std::string generated;
  int32_t width = 0;     // drawing units, in the label font
  int32_t gap = 0;       // the cell's gap in drawing units
  bool leading = false;  // the source cell's leading flag
  int32_t left = 0;      // start within the row
  int32_t right = 0;     // end within the row, gap included
};

using FormatTextRow = std::array<FormatTextCell, FormatRow::kCellCount>;
using FormatTextRowArray = std::vector<FormatTextRow>;

// The text of one Format label: its generated rows, measured and placed within the label.
// Every length is in drawing units, relative to the label's top-left corner.
class FormatTextBlock {
 public:
  // Generates every cell's text for the label with that sequence number (rows top to bottom,
  // cells left to right, as the random draws must come), measures them and lays the rows out:
  // each cell starts where the one before it in its row ends; a column marked leading ends at
  // one common position in all its marked rows. The width is the longest row.
  void MeasureRows(TextMeasurer& measurer, const FormatRowArray& grid, int32_t sequence,
                   CrtRandom& random);
  // The same with what the labels of a run share worked out once.
  void MeasureRows(const FormatTextMaker& maker, int32_t sequence, CrtRandom& random);
  // Line height, height and position of the block in a label of that size, by the alignment.
  void Place(TextMeasurer& measurer, const Align& align, int32_t label_width, int32_t label_height);
  // The same with the height of a line of text in the label font already known.
  void Place(int32_t text_height, const Align& align, int32_t label_width, int32_t label_height);
  // left, top, left + width, top + height.
  util::Rect GetRect() const;

  const FormatTextRowArray& Rows() const { return rows_; }
  int32_t LineHeight() const { return line_height_; }
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

 private:
  FormatTextRowArray rows_;
  int32_t line_height_ = 0;
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

// The text part of a Format layout's label item: the measured block, the skip flag and whether
// the block is cut by the label's edges, or reaches into the border allowance along them (the
// layout's item adds its rectangle).
struct FormatLabelItem {
  FormatTextBlock block;
  bool skip = false;
  bool wider = false;               // cut at the label's left or right edge
  bool taller = false;              // cut at the label's top or bottom edge
  bool wider_with_border = false;   // into half the border allowance at the left or right
  bool taller_with_border = false;  // into half the border allowance at the top or bottom

  // Measures and places the label's text; true when any overflow flag is set. A negative
  // sequence number does nothing and gives false.
  bool MeasureText(TextMeasurer& measurer, const FormatRowArray& grid, int32_t sequence,
                   const Align& align, int32_t label_width, int32_t label_height,
                   double border_allowance_mm, CrtRandom& random);
  // The same with what the labels of a run share worked out once.
  bool MeasureText(const FormatTextMaker& maker, int32_t sequence, const Align& align,
                   int32_t label_width, int32_t label_height, double border_allowance_mm,
                   CrtRandom& random);
};

}  // namespace vellumora::model
