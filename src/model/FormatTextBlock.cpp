/*
 * Lays out one Format label's text. MeasureRows has the maker generate and measure every cell,
 * then positions the cells within their rows and lines up leading columns. Place then uses the
 * line height and the alignment to fix the block's height and its offset in the label, and GetRect
 * reports the result. FormatLabelItem::MeasureText runs these steps in that order and checks the
 * rectangle against the label through LabelTextFit. Place reads the row count and width that
 * MeasureRows leaves, so MeasureRows must come first.
 */
#include "model/FormatTextBlock.h"

#include <algorithm>

#include "model/LabelTextFit.h"
#include "util/Units.h"

namespace vellumora::model {
namespace {

// Gaps, margins and line gaps come from files: sums are held at the ends of the int32 range
// instead of wrapping.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void FormatTextBlock::MeasureRows(TextMeasurer& measurer, const FormatRowArray& grid,
                                  int32_t sequence, CrtRandom& random) {
  MeasureRows(FormatTextMaker(grid, measurer), sequence, random);
}

void FormatTextBlock::MeasureRows(const FormatTextMaker& maker, int32_t sequence,
                                  CrtRandom& random) {
  // Reassigning drops the previous label's rows, so each call starts fresh with default cells.
  rows_.assign(static_cast<size_t>(maker.RowCount()), FormatTextRow());
  for (int32_t r = 0; r < maker.RowCount(); ++r) {
    for (int32_t c = 0; c < FormatRow::kCellCount; ++c)
      maker.MakeCell(r, c, sequence, random, rows_[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  }
  // Works column by column across all rows, so column c's leading ends are settled before column c
  // + 1 reads them as its left edges.
  for (size_t c = 0; c < FormatRow::kCellCount; ++c) {
    int32_t leading_end = INT32_MIN;
    for (FormatTextRow& row : rows_) {
      FormatTextCell& cell = row[c];
      // Example: widths 100 and 50 with gaps 10 and 0 put column 0 at 0 to 110 and column 1 at 110
      // to 160.
      cell.left = c == 0 ? 0 : row[c - 1].right;
      cell.right = Saturate(int64_t{cell.left} + cell.width + cell.gap);
      // leading_end starts at INT32_MIN, so a column with no leading cells leaves every right edge
      // as computed.
      if (cell.leading) leading_end = std::max(leading_end, cell.right);
    }
    for (FormatTextRow& row : rows_) {
      // Moving each leading cell's end to the largest of them makes the next column start at the
      // same place in those rows; unmarked rows keep their own ends.
      if (row[c].leading) row[c].right = leading_end;
    }
  }
  width_ = 0;
  // The block's width is the farthest end of any row's last cell; with no rows it stays 0.
  for (const FormatTextRow& row : rows_) width_ = std::max(width_, row.back().right);
}

void FormatTextBlock::Place(TextMeasurer& measurer, const Align& align, int32_t label_width,
                            int32_t label_height) {
  // Measures the same sample string the maker uses, so both overloads give the same line height.
  Place(measurer.Measure("ABCXYZ").height, align, label_width, label_height);
}

void FormatTextBlock::Place(int32_t text_height, const Align& align, int32_t label_width,
                            int32_t label_height) {
  const int32_t line_gap = util::MmToHundredthsInch(align.line_gap);
  // Each line takes the text height plus the line gap, but the last line has no gap after it. For
  // example, 3 rows with text height 20 and gap 5 give line height 25 and height 3 * 25 - 5 = 70.
  line_height_ = Saturate(int64_t{text_height} + line_gap);
  const int64_t rows = static_cast<int64_t>(rows_.size());
  height_ = rows == 0 ? 0 : Saturate(rows * line_height_ - line_gap);

  const int32_t vertical_margin = util::MmToHundredthsInch(align.vertical_margin);
  // The vertical margin applies only to top and bottom; any other mode centres the block.
  if (align.vertical == Align::kTop) {
    top_ = vertical_margin;
  } else if (align.vertical == Align::kBottom) {
    top_ = Saturate(int64_t{label_height} - height_ - vertical_margin);
  } else {
    top_ = Saturate((int64_t{label_height} - height_) / 2);
  }

  // The rows stay flush left within the block whatever the mode; the Format page offers only
  // left and center-left, and a file's other modes centre the block or put it on the right.
  const int32_t horizontal_margin = util::MmToHundredthsInch(align.horizontal_margin);
  if (align.horizontal == Align::kLeft) {
    left_ = horizontal_margin;
  } else if (align.horizontal == Align::kRight) {
    left_ = Saturate(int64_t{label_width} - width_ - horizontal_margin);
  } else {
    left_ = Saturate((int64_t{label_width} - width_) / 2);
  }
}

util::Rect FormatTextBlock::GetRect() const {
  // Right and bottom are saturated like the other sums instead of wrapping.
  return {left_, top_, Saturate(int64_t{left_} + width_), Saturate(int64_t{top_} + height_)};
}

bool FormatLabelItem::MeasureText(TextMeasurer& measurer, const FormatRowArray& grid,
                                  int32_t sequence, const Align& align, int32_t label_width,
                                  int32_t label_height, double border_allowance_mm,
                                  CrtRandom& random) {
  // Refused before the maker is built, so no measuring is done for a negative sequence.
  if (sequence < 0) return false;
  return MeasureText(FormatTextMaker(grid, measurer), sequence, align, label_width, label_height,
                     border_allowance_mm, random);
}

bool FormatLabelItem::MeasureText(const FormatTextMaker& maker, int32_t sequence,
                                  const Align& align, int32_t label_width, int32_t label_height,
                                  double border_allowance_mm, CrtRandom& random) {
  if (sequence < 0) return false;
  // skip is cleared every time the text is measured.
  skip = false;
  block.MeasureRows(maker, sequence, random);
  block.Place(maker.TextHeight(), align, label_width, label_height);
  // The rectangle is relative to the label's top-left corner, as LabelTextFit expects.
  // LabelTextFit takes half the allowance as the band along each edge.
  const LabelTextFit fit =
      LabelTextFit::Of(block.GetRect(), label_width, label_height, border_allowance_mm);
  wider = fit.wider;
  taller = fit.taller;
  wider_with_border = fit.wider_with_rings;
  taller_with_border = fit.taller_with_rings;
  return wider || taller || wider_with_border || taller_with_border;
}

}  // namespace vellumora::model
