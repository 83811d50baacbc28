/*
 * Lays out the position page's picture inside the client rectangle less a 10-pixel margin: a strip
 * of equal column cells across the top, then one cell per row stacked below it. Each cell carries
 * the start and end of its column or row in millimetres, worked out from the Place margins, label
 * sizes and gaps. The function only computes rectangles and texts and returns them.
 */
#include "pages/preview/PositionChart.h"

#include "util/Units.h"

namespace vellumora::pages {
namespace {

// The rows' cells stand this far under the framed strip.
constexpr int32_t kRowsBelowStrip = 8;

// Moves each side inward by dx horizontally and dy vertically; a negative value would grow the
// rectangle instead.
util::Rect Shrunk(const util::Rect& rect, int32_t dx, int32_t dy) {
  return util::Rect{rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
}

std::string Millimetres(double mm) { return util::FormatDoubleC("%.2f", mm); }

}  // namespace

PositionChart BuildPositionChart(const util::Rect& client, int32_t line_height, int32_t columns,
                                 int32_t rows, const model::Place& place) {
  PositionChart chart;
  const util::Rect area = Shrunk(client, 10, 10);
  const int32_t a = line_height;
  // The strip is set before the early returns, so even a grid without columns still gets its
  // framed strip, one line high.
  chart.strip = util::Rect{area.left, area.top, area.right, area.top + a};
  // Also guards the division below against zero columns.
  if (columns <= 0 || area.Width() <= 0) return chart;

  const int32_t column_gap = place.gap_x != 0 ? 2 : 0;
  // Example: a 600-pixel area, 4 columns and a horizontal gap give 600 / 4 - 2 = 148, and each
  // cell starts 150 pixels after the previous one. A width of zero or less returns with neither
  // columns nor rows.
  const int32_t cell_width = area.Width() / columns - column_gap;
  if (cell_width <= 0) return chart;
  for (int32_t i = 0; i < columns; ++i) {
    PositionCell cell;
    const int32_t left = area.left + i * (cell_width + column_gap);
    cell.rect = util::Rect{left, area.top, left + cell_width, area.top + a};
    cell.text_rect = Shrunk(cell.rect, 5, 1);
    // Example: margin_x 5, label_width 60 and gap_x 2.5 make column 2 (i = 1) start at 67.5, shown
    // as "67.50", and end at "127.50".
    const double start = place.margin_x + i * (place.label_width + place.gap_x);
    cell.start = Millimetres(start);
    cell.name = "column " + std::to_string(i + 1);
    cell.end = Millimetres(start + place.label_width);
    chart.columns.push_back(cell);
  }

  const int32_t row_gap = place.gap_y != 0 ? 2 : 0;
  const int32_t first_top = chart.strip.bottom + kRowsBelowStrip;
  for (int32_t i = 0; i < rows; ++i) {
    PositionCell cell;
    // Row cells are twice the line height tall and begin 8 pixels under the strip. They are spaced
    // 2a plus the 2-pixel gap when there is a vertical gap.
    const int32_t top = first_top + i * (2 * a + row_gap);
    // Rows reuse the column cell width, so each row cell is as wide as one column cell.
    cell.rect = util::Rect{area.left, top, area.left + cell_width, top + 2 * a};
    cell.text_rect = Shrunk(cell.rect, 5, 1);
    const double start = place.margin_y + i * (place.label_height + place.gap_y);
    cell.start = util::FormatPadded(start, "%.2f", 6);
    cell.name = "row " + std::to_string(i + 1);
    cell.end = util::FormatPadded(start + place.label_height, "%.2f", 6);
    chart.rows.push_back(cell);
  }
  return chart;
}

}  // namespace vellumora::pages
