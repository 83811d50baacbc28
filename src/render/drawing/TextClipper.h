#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/dc/Dc.h"
#include "render/dc/FontCache.h"
#include "render/dc/LogFont.h"
#include "render/drawing/LineAdvances.h"
#include "render/layout/TextBlock.h"

namespace vellumora::render {

// Draws the lines of label texts without what the label's clip would throw away: lines that lie
// wholly above or below the label are left out, and of a line that runs far beyond the label's
// left or right edge only the part that can show is drawn, at the place the whole line gives
// it. So a label costs what shows on it, however long its text, and shows the same pixels.
//
// Lines are drawn in the font selected into the device context. A text marked lasting must
// outlive the clipper unchanged (a layout's line, a Format grid's fixed text): how it is cut is
// worked out once and kept, by its address, for every label it is drawn on.
class TextClipper {
 public:
  // How far (logical units) a line's ink may reach beyond its cell and its advance: a line
  // further than this from the label cannot show in it.
  int32_t Reach(Dc& dc);
  // The cell height (ascent plus descent) of the font.
  int32_t CellHeight(Dc& dc) { return Font(dc).text_metric.height; }

  // Whether a line with its cell's top `top` below the label's top (logical units, downwards)
  // can show in a label `height` tall, given the cell height of the font.
  bool RowShows(Dc& dc, int64_t top, int64_t height);

  // The lines of the block whose ink may reach far above or below their cells (they hold
  // combining marks, which stack): they are drawn wherever they lie. In line order.
  const std::vector<size_t>& FarReachingLines(const TextBlock& block, bool lasting);
  // The same question for one line.
  bool ReachesFar(const std::string& text, bool lasting);

  // Draws the line with its cell's top-left corner at (x, y), `width` its measured advance, when
  // any of it can show in a label that spans [left, right) across. A line that starts beyond
  // the device context's coordinates is not drawn.
  void DrawLine(Dc& dc, int64_t x, int32_t y, const std::string& text, int32_t width, int32_t left,
                int32_t right, bool lasting);

 private:
  // The resolved label font; the remembered cuts go when the device context's font changes.
  const ResolvedFont& Font(Dc& dc);
  const LineAdvances& AdvancesOf(const std::string& text, bool lasting);

  FontCache fonts_;
  std::optional<LogFont> font_;
  std::unique_ptr<ChunkAdvances> chunks_;
  std::unordered_map<const std::string*, LineAdvances> lasting_advances_;
  std::optional<LineAdvances> passing_advances_;
  std::unordered_map<const std::string*, bool> lasting_far_;
  std::unordered_map<const TextBlock*, std::vector<size_t>> lasting_far_lines_;
  std::vector<size_t> passing_far_lines_;
};

}  // namespace vellumora::render
