#include "render/drawing/ChunkAdvances.h"

#include <cmath>

namespace vellumora::render {
namespace {

// Pieces remembered at most; past it the memory starts over, so a text of a megabyte of
// different words costs no more than this.
constexpr qsizetype kMostKnown = 1 << 16;

}  // namespace

int64_t ChunkAdvances::Of(const QString& piece) {
  auto found = known_.constFind(piece);
  if (found != known_.constEnd()) return *found;
  const int64_t advance = Measure(piece);
  if (known_.size() >= kMostKnown) known_.clear();
  known_.insert(piece, advance);
  return advance;
}

int64_t ChunkAdvances::Measure(const QString& text) const {
  const double advance = metrics_.horizontalAdvance(text) * 64;
  if (!std::isfinite(advance) || advance != std::round(advance) || std::fabs(advance) > 9.0e15)
    return -1;
  return static_cast<int64_t>(advance);
}

}  // namespace vellumora::render
