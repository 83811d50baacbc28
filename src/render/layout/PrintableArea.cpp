#include "render/layout/PrintableArea.h"

#include <algorithm>

namespace vellumora::render {
namespace {

// The columns (or rows) of the sheet whose places reach into the area, first to last.
struct IndexRange {
  int64_t first = 0;
  int64_t last = -1;
  bool Empty() const { return first > last; }
};

IndexRange Intersection(const IndexRange& a, const IndexRange& b) {
  return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// The indexes 0 .. count - 1 that pass a monotone test (one that passes a first stretch of the
// indexes, a last stretch, all or none), found by halving: a grid of tiny labels has two
// thousand million columns, far too many to try one by one.
template <typename Passes>
IndexRange Passing(int32_t count, Passes passes) {
  if (count <= 0) return {};
  const bool first = passes(0);
  const bool last = passes(count - 1);
  if (first == last) return first ? IndexRange{0, count - 1} : IndexRange{};
  // passes(low) == first and passes(high) == last throughout.
  int32_t low = 0;
  int32_t high = count - 1;
  while (high - low > 1) {
    const int32_t middle = low + (high - low) / 2;
    (passes(middle) == first ? low : high) = middle;
  }
  return first ? IndexRange{0, low} : IndexRange{high, int64_t{count} - 1};
}

// The places of column (or row) i span start(i) .. end(i), the calibration ratio applied, and
// reach into the area's low .. high where start(i) < high and end(i) > low. The grid computes
// both as (margin + i x pitch [+ label size]) x ratio, and rounding never swaps the order of two
// values: as i grows, start(i) and end(i) each only grow (or, for a ratio below 0, only
// shrink). Each test therefore passes a first or a last stretch of the indexes, and those that
// pass both are exactly the ones a test of every place finds, however large, small or far off
// the numbers are.
template <typename Start, typename End>
IndexRange ReachingRange(int32_t count, double low, double high, Start start, End end) {
  return Intersection(Passing(count, [&](int32_t i) { return start(i) < high; }),
                      Passing(count, [&](int32_t i) { return end(i) > low; }));
}

// Whether a place of the sheet's places from .. to (row by row, within one sheet) lies in one
// of the reaching columns and one of the reaching rows. Only the span's first and last rows can
// miss the reaching columns: a row between them holds every column, so the loop ends by its
// second row.
bool SpanReaches(int64_t from, int64_t to, int64_t columns, const IndexRange& reaching_columns,
                 const IndexRange& reaching_rows) {
  const int64_t from_row = from / columns;
  const int64_t to_row = to / columns;
  const int64_t last_row = std::min(to_row, reaching_rows.last);
  for (int64_t row = std::max(from_row, reaching_rows.first); row <= last_row; ++row) {
    const int64_t left = row == from_row ? from % columns : 0;
    const int64_t right = row == to_row ? to % columns : columns - 1;
    if (left <= reaching_columns.last && right >= reaching_columns.first) return true;
  }
  return false;
}

}  // namespace

LabelRectMm PrintableAreaOf(const PaperSetup& paper) {
  return {std::max(0.0, paper.offset_left), std::max(0.0, paper.offset_top),
          std::min(paper.paper_width, paper.usable_width),
          std::min(paper.paper_height, paper.usable_height)};
}

bool AreaEmpty(const LabelRectMm& area) {
  return !(area.right > area.left) || !(area.bottom > area.top);
}

bool RunReachesPrintableArea(const PrintRunPlaces& places, const LayoutGrid& grid,
                             const LabelRectMm& area) {
  if (places.Empty() || grid.Empty() || AreaEmpty(area)) return false;
  const IndexRange columns = ReachingRange(
      grid.Columns(), area.left, area.right,
      [&](int32_t column) { return grid.PlaceRect(column, 0).left; },
      [&](int32_t column) { return grid.PlaceRect(column, 0).right; });
  const IndexRange rows = ReachingRange(
      grid.Rows(), area.top, area.bottom, [&](int32_t row) { return grid.PlaceRect(0, row).top; },
      [&](int32_t row) { return grid.PlaceRect(0, row).bottom; });
  if (columns.Empty() || rows.Empty()) return false;
  // The run's places on the sheet: all of them once it fills a sheet, otherwise those from the
  // start's place on, running over onto the next sheet's first places.
  const int64_t per_page = grid.PerPage();
  const int64_t start = std::max<int64_t>(places.start, 0);
  const int64_t count = places.total - start;
  if (count >= per_page) return true;
  const int64_t from = start % per_page;
  const int64_t to = from + count - 1;
  if (to < per_page) return SpanReaches(from, to, grid.Columns(), columns, rows);
  return SpanReaches(from, per_page - 1, grid.Columns(), columns, rows) ||
         SpanReaches(0, to - per_page, grid.Columns(), columns, rows);
}

}  // namespace vellumora::render
