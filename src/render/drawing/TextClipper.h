#pragma once

#include <QChar>
#include <QHash>
#include <QRawFont>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/dc/Dc.h"
#include "render/dc/FontCache.h"
#include "render/dc/LogFont.h"
#include "render/dc/ShapedLine.h"
#include "render/layout/TextBlock.h"
#include "util/Rect.h"

namespace vellumora::render {

// Draws the lines of label texts without what the label's clip would throw away: lines that lie
// wholly above or below the label are left out, and of a line that runs beyond the label only
// the glyphs whose ink can reach the label are drawn, each where the whole line puts it. So a
// label costs what shows on it, however long its text and whatever it holds (right-to-left
// runs, tabs, control characters, combining marks), and shows the same pixels.
//
// Lines are drawn in the font selected into the device context. A text marked lasting must
// outlive the clipper unchanged (a layout's line, a Format grid's fixed text): it is shaped once
// and kept, by its address, for every label it is drawn on.
class TextClipper {
 public:
  // How far (logical units) the ink of a line without combining marks may reach beyond its cell
  // and its advance: a line further than this from the label cannot show in it.
  int32_t Reach(Dc& dc);
  // The cell height (ascent plus descent) of the font.
  int32_t CellHeight(Dc& dc) { return Font(dc).text_metric.height; }

  // Whether a line with its cell's top `top` below the label's top (logical units, downwards)
  // can show in a label `height` tall, given the cell height of the font.
  bool RowShows(Dc& dc, int64_t top, int64_t height);

  // The lines of the block whose ink may reach far above or below their cells (they hold
  // combining marks, which stack): they are looked at wherever they lie. In line order.
  const std::vector<size_t>& FarReachingLines(const TextBlock& block, bool lasting);
  // The same question for one line.
  bool ReachesFar(const std::string& text, bool lasting);

  // Draws what can show in the label `label` (its rectangle as the device context has it) of the
  // line whose cell's top-left corner is at (x, y), `width` its measured advance. A line that
  // starts beyond the device context's coordinates is not drawn.
  void DrawLine(Dc& dc, int64_t x, int32_t y, const std::string& text, int32_t width,
                const util::Rect& label, bool lasting);

 private:
  // The resolved label font; the shaped lines kept go when the device context's font changes.
  const ResolvedFont& Font(Dc& dc);
  ShapedLine& ShapedOf(const std::string& text, bool lasting);
  // Whether the painter's TextOut lays the text out as its shaping does (see plain_).
  bool PaintedAsShaped(const std::string& text);
  bool Plain(QChar c);

  FontCache fonts_;
  std::optional<LogFont> font_;
  const ResolvedFont* resolved_ = nullptr;
  QRawFont face_;
  std::bitset<256> plain_;
  // The same for characters beyond Latin-1, as they come.
  QHash<char16_t, bool> plain_beyond_;
  std::unordered_map<const std::string*, ShapedLine> lasting_shapes_;
  std::optional<ShapedLine> passing_shape_;
  std::unordered_map<const std::string*, bool> lasting_far_;
  std::unordered_map<const TextBlock*, std::vector<size_t>> lasting_far_lines_;
  std::vector<size_t> passing_far_lines_;
};

// Whether the text (bytes as stored) holds a combining mark: marks stack above and below their
// letter without limit, so such a line's ink is not bound to its cell.
bool HoldsCombiningMarks(std::string_view bytes);

}  // namespace vellumora::render
