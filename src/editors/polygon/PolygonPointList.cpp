#include "editors/polygon/PolygonPointList.h"

#include <algorithm>

#include "util/Units.h"

namespace vellumora::editors {
namespace {

uint16_t HeldToGrid(int32_t value) {
  return static_cast<uint16_t>(std::clamp(value, 0, PolygonPointList::kGridMax));
}

struct SideReach {
  double before = -1;  // farthest distance below the centre (left or up)
  double after = -1;   // farthest distance at or above it
};

// The new coordinate of v for a side whose farthest point lies `reach` from the centre c: that
// point moves to the grid's edge. A side of no extent is left alone.
uint16_t Stretched(int32_t v, int32_t c, const SideReach& reach) {
  if (v < c) {
    if (reach.before <= 0) return static_cast<uint16_t>(v);
    return GridCoordinate(c - (c - v) * (c / reach.before));
  }
  if (reach.after <= 0) return static_cast<uint16_t>(v);
  return GridCoordinate(c + (v - c) * (c / reach.after));
}

}  // namespace

uint16_t GridCoordinate(double value) { return HeldToGrid(util::TruncateToInt32(value)); }

void PolygonPointList::AppendPoint(int32_t x, int32_t y) {
  const model::BorderPoint point{HeldToGrid(x), HeldToGrid(y)};
  if (count_ >= 2 && points_[count_ - 1] == point) return;
  if (count_ == kMaxPoints) {
    overflowed_ = true;
    return;
  }
  points_[count_++] = point;
}

void PolygonPointList::ReplaceLast(int32_t x, int32_t y) {
  if (count_ > 0) points_[count_ - 1] = model::BorderPoint{HeldToGrid(x), HeldToGrid(y)};
}

void PolygonPointList::ReverseFrom(int32_t first) {
  if (first < 0 || first >= count_) return;
  std::reverse(points_.begin() + first, points_.begin() + count_);
}

void PolygonPointList::StretchToEdges(int32_t cx, int32_t cy) {
  SideReach x_reach, y_reach;
  for (const model::BorderPoint& p : Points()) {
    if (p.x < cx)
      x_reach.before = std::max<double>(x_reach.before, cx - p.x);
    else
      x_reach.after = std::max<double>(x_reach.after, p.x - cx);
    if (p.y < cy)
      y_reach.before = std::max<double>(y_reach.before, cy - p.y);
    else
      y_reach.after = std::max<double>(y_reach.after, p.y - cy);
  }
  for (int32_t i = 0; i < count_; ++i) {
    points_[i] = model::BorderPoint{Stretched(points_[i].x, cx, x_reach),
                                    Stretched(points_[i].y, cy, y_reach)};
  }
}

}  // namespace vellumora::editors
