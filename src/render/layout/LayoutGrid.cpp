/*
 * Works out how many label places fit on the usable part of a sheet, and their rectangles, from
 * the place geometry in millimetres, then scales them by the paper's calibration ratios. PlaceRect
 * finds a place from its column and row. The Walker reaches the same rectangles by stepping,
 * keeping x and y between calls, so its indices must run on one by one from a page start.
 */
#include "render/layout/LayoutGrid.h"

#include <cmath>

#include "util/Units.h"

namespace vellumora::render {
namespace {

// How many labels of that pitch fit in the room; 0 for a pitch or room that makes no sense.
int32_t FittingCount(double room, double pitch) {
  // Written as !(x > 0) so that a NaN pitch or room also gives 0.
  if (!(pitch > 0) || !(room > 0)) return 0;
  const int32_t count = util::TruncateToInt32(room / pitch);
  return count > 0 ? count : 0;
}

}  // namespace

LayoutGrid::LayoutGrid(const PaperSetup& paper, const model::Place& place)
    : label_width_(place.label_width),
      label_height_(place.label_height),
      gap_x_(place.gap_x),
      gap_y_(place.gap_y),
      margin_left_(place.margin_x),
      margin_top_(place.margin_y),
      ratio_x_(paper.ratio_x),
      ratio_y_(paper.ratio_y) {
  // A paper whose usable part is nothing holds no label, whatever the margins say.
  if (!(paper.usable_width > 0) || !(paper.usable_height > 0)) return;
  // Adding one gap to the room allows n labels with only n - 1 gaps between them: a 200 mm width,
  // 10 margin, 60 label and 5 gap give (200 - 10 + 5) / 65 = 3 columns.
  columns_ = FittingCount(paper.usable_width - margin_left_ + gap_x_, label_width_ + gap_x_);
  rows_ = FittingCount(paper.usable_height - margin_top_ + gap_y_, label_height_ + gap_y_);
  // Zeroing both keeps Columns and Rows at 0 together whenever no label fits.
  if (columns_ == 0 || rows_ == 0) columns_ = rows_ = 0;
}

int32_t LayoutGrid::LabelWidthHundredths() const { return util::MmToHundredthsInch(label_width_); }

int32_t LayoutGrid::LabelHeightHundredths() const {
  return util::MmToHundredthsInch(label_height_);
}

LabelRectMm LayoutGrid::PlaceRect(int32_t column, int32_t row) const {
  const double x = margin_left_ + column * (label_width_ + gap_x_);
  const double y = margin_top_ + row * (label_height_ + gap_y_);
  return {x * ratio_x_, y * ratio_y_, (x + label_width_) * ratio_x_,
          (y + label_height_) * ratio_y_};
}

LabelRectMm LayoutGrid::Walker::Next(int64_t i, bool* new_page, bool* new_row) {
  *new_page = i % grid_.PerPage() == 0;
  // Starts one pitch above the top margin: a page start is also a row start, so the row step just
  // below lands y on the margin.
  if (*new_page) y_ = grid_.margin_top_ - (grid_.label_height_ + grid_.gap_y_);
  *new_row = i % grid_.columns_ == 0;
  if (*new_row) {
    y_ += grid_.label_height_ + grid_.gap_y_;
    x_ = grid_.margin_left_ - (grid_.label_width_ + grid_.gap_x_);
  }
  x_ += grid_.label_width_ + grid_.gap_x_;
  return {x_ * grid_.ratio_x_, y_ * grid_.ratio_y_, (x_ + grid_.label_width_) * grid_.ratio_x_,
          (y_ + grid_.label_height_) * grid_.ratio_y_};
}

bool BorderRingsCounted(const model::Border& border) {
  return border.used != 0 && border.count > 0 && border.thickness > 0;
}

double RingsAllowanceMm(const model::Border& border) {
  if (!BorderRingsCounted(border)) return 0;
  // n rings of thickness t with g between them span n*t + (n-1)*g hundredths, widened to 64 bits
  // first; t=3, g=2, n=2 gives 8, doubled for both sides once in mm.
  const int64_t rings = (int64_t{border.thickness} + border.gap) * border.count - border.gap;
  return 2 * util::HundredthsInchToMm(static_cast<double>(rings));
}

}  // namespace vellumora::render
