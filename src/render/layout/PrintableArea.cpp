#include "render/layout/PrintableArea.h"

#include <algorithm>

namespace vellumora::render {
namespace {

// The columns (or rows) of the sheet whose places reach into the area, first to last; places
// move on with their index, so those that reach it follow one another.
struct IndexRange {
  int64_t first = 0;
  int64_t last = -1;
  bool Empty() const { return first > last; }
};

template <typename Reaches>
IndexRange ReachingRange(int32_t count, Reaches reaches) {
  IndexRange range;
  for (int32_t i = 0; i < count; ++i) {
    if (!reaches(i)) continue;
    if (range.Empty()) range.first = i;
    range.last = i;
  }
  return range;
}

// Whether a place of the sheet's places from .. to (row by row, within one sheet) lies in one
// of the reaching columns and one of the reaching rows.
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
  const IndexRange columns = ReachingRange(grid.Columns(), [&](int32_t column) {
    const LabelRectMm rect = grid.PlaceRect(column, 0);
    return rect.left < area.right && rect.right > area.left;
  });
  const IndexRange rows = ReachingRange(grid.Rows(), [&](int32_t row) {
    const LabelRectMm rect = grid.PlaceRect(0, row);
    return rect.top < area.bottom && rect.bottom > area.top;
  });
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
