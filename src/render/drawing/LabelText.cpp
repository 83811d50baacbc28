#include "render/drawing/LabelText.h"

#include <algorithm>
#include <cstdlib>

namespace vellumora::render {
namespace {

// A label's extent in both directions, with the y axis as the device context has it.
struct LabelSpan {
  int32_t left = 0;
  int32_t right = 0;
  int64_t height = 0;
};

LabelSpan SpanOf(const util::Rect& label) {
  return LabelSpan{std::min(label.left, label.right), std::max(label.left, label.right),
                   std::abs(int64_t{label.bottom} - label.top)};
}

// The lines [first, last) of `count` lines a line step apart from `top` whose cells may show
// in a label `height` tall (TextClipper::RowShows), found without visiting the others: each of
// the two conditions holds for a run of lines from one end, so those that show are one run.
struct LineRun {
  int64_t first = 0;
  int64_t last = 0;
};

LineRun ShowingLines(Dc& dc, TextClipper& clipper, int64_t count, int64_t top, int64_t step,
                     int64_t height) {
  if (count == 0) return {};
  if (step == 0) return clipper.RowShows(dc, top, height) ? LineRun{0, count} : LineRun{};
  const int64_t cell = clipper.CellHeight(dc);
  const int64_t reach = clipper.Reach(dc);
  const auto below_top = [&](int64_t i) { return top + i * step + cell + reach > 0; };
  const auto above_bottom = [&](int64_t i) { return top + i * step - reach < height; };
  // The first line for which `holds` is false, where it holds for a run from line 0.
  const auto run_end = [count](const auto& holds) {
    int64_t low = 0, high = count;
    while (low < high) {
      const int64_t middle = low + (high - low) / 2;
      if (holds(middle)) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  };
  if (step > 0) {
    return LineRun{run_end([&](int64_t i) { return !below_top(i); }), run_end(above_bottom)};
  }
  return LineRun{run_end([&](int64_t i) { return !above_bottom(i); }), run_end(below_top)};
}

}  // namespace

void DrawTextBlock(Dc& dc, TextClipper& clipper, const util::Rect& label, const TextBlock& block,
                   bool y_up, bool lasting) {
  const int32_t down = y_up ? -1 : 1;
  const LabelSpan span = SpanOf(label);
  const auto& lines = block.Lines();
  const LineRun run = ShowingLines(dc, clipper, static_cast<int64_t>(lines.size()), block.Top(),
                                   block.LineHeight(), span.height);
  const std::vector<size_t>& far = clipper.FarReachingLines(block, lasting);
  const auto draw = [&](size_t i) {
    const int64_t y = label.top + down * (int64_t{block.Top()} +
                                          int64_t{block.LineHeight()} * static_cast<int64_t>(i));
    if (y < INT32_MIN || y > INT32_MAX) return;
    const TextLine& line = lines[i];
    clipper.DrawLine(dc, int64_t{label.left} + line.left, static_cast<int32_t>(y), line.text,
                     line.width, label, lasting);
  };
  // In line order: the far-reaching lines before the run, the run, those after it.
  auto next_far = far.begin();
  for (; next_far != far.end() && static_cast<int64_t>(*next_far) < run.first; ++next_far)
    draw(*next_far);
  for (int64_t i = run.first; i < run.last; ++i) draw(static_cast<size_t>(i));
  for (; next_far != far.end(); ++next_far)
    if (static_cast<int64_t>(*next_far) >= run.last) draw(*next_far);
}

void DrawFormatTextBlock(Dc& dc, TextClipper& clipper, const util::Rect& label,
                         const model::FormatTextBlock& block, bool y_up) {
  const int32_t down = y_up ? -1 : 1;
  const LabelSpan span = SpanOf(label);
  int64_t row_top = block.Top();
  for (const model::FormatTextRow& row : block.Rows()) {
    const int64_t y = label.top + down * row_top;
    const bool row_shows = clipper.RowShows(dc, row_top, span.height);
    for (const model::FormatTextCell& cell : row) {
      if (cell.Text().empty() || y < INT32_MIN || y > INT32_MAX) continue;
      const bool lasting = cell.fixed != nullptr;
      const std::string& text = lasting ? *cell.fixed : cell.generated;
      if (!row_shows && !clipper.ReachesFar(text, lasting)) continue;
      clipper.DrawLine(dc, int64_t{label.left} + block.Left() + cell.left, static_cast<int32_t>(y),
                       text, cell.width, label, lasting);
    }
    row_top += block.LineHeight();
  }
}

}  // namespace vellumora::render
