#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "render/drawing/ChunkAdvances.h"

namespace vellumora::render {

// Where a long line of label text may be cut without moving what is kept: the positions
// between its characters where the advances before and after add up exactly (no ligature or
// other shaping spans them), each with the exact advance of everything before it. A part drawn
// from such a position, moved by that advance, puts every kept character exactly where the
// whole line puts it, provided the device turns the advance into whole pixels (the caller
// checks that for its device). The advances of the pieces are checked against the whole line's.
//
// Only left-to-right text without control characters is cut; any other line answers not
// Cuttable() and is drawn whole.
class LineAdvances {
 public:
  LineAdvances(std::string_view bytes, ChunkAdvances& chunks);

  bool Cuttable() const { return cuttable_; }
  // The length in bytes of the line it was made from.
  size_t Size() const { return size_; }

  // Bytes [begin, end) of the line, drawn `offset` logical units right of the line's start.
  struct Part {
    size_t begin = 0;
    size_t end = 0;
    int64_t offset = 0;
  };
  // Where a part that starts after `advance` (64ths of a logical unit) of the line must be
  // drawn, in logical units from the line's start, to land exactly; none when it cannot.
  using StartPlacer = std::function<std::optional<int64_t>(int64_t advance)>;
  // The part that holds everything within [low, high] (logical units from the line's start):
  // it starts at the last cut position at or before `low` that `place` can place (or at the
  // line's start), and ends at the first cut position at or after `high` (or at the line's
  // end). A line that is not cuttable gives it whole.
  Part Cut(int64_t low, int64_t high, const StartPlacer& place) const;

 private:
  struct Position {
    size_t byte = 0;
    int64_t advance = 0;  // 64ths of a logical unit
  };

  // The positions kept: those whose advance is a multiple of kStartStep 64ths (a start may
  // lie there: every device scale in use turns some of them into whole pixels) and every
  // eighth other one (an end may lie anywhere).
  std::vector<Position> positions_;
  size_t size_ = 0;
  bool cuttable_ = false;
};

// Whether the text (bytes as stored) holds a combining mark: marks stack above and below their
// letter without limit, so such a line's ink is not bound to its cell.
bool HoldsCombiningMarks(std::string_view bytes);

}  // namespace vellumora::render
