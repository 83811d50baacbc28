#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Align.h"
#include "model/CrtRandom.h"
#include "model/FormatRow.h"
#include "model/FormatRowArray.h"
#include "model/TextMeasurer.h"
#include "util/Rect.h"

namespace vellumora::model {

// One generated cell of one label, measured.
struct FormatTextCell {
  std::string text;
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
  // Line height, height and position of the block in a label of that size, by the alignment.
  void Place(TextMeasurer& measurer, const Align& align, int32_t label_width, int32_t label_height);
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
// the block overflows the label (the layout's item adds its rectangle).
struct FormatLabelItem {
  FormatTextBlock block;
  bool skip = false;
  bool wider = false;               // than the label
  bool taller = false;              // than the label
  bool wider_with_border = false;   // with the border allowance added
  bool taller_with_border = false;  // with the border allowance added

  // Measures and places the label's text; true when any overflow flag is set. A negative
  // sequence number does nothing and gives false.
  bool MeasureText(TextMeasurer& measurer, const FormatRowArray& grid, int32_t sequence,
                   const Align& align, int32_t label_width, int32_t label_height,
                   double border_allowance_mm, CrtRandom& random);
};

}  // namespace vellumora::model
