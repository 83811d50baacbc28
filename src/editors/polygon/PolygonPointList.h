#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/Border.h"

namespace vellumora::editors {

// A border polygon as the polygon library builds it: up to 1024 points on the grid 0..65024
// (x to the right, y downwards), laid out like the point part of the Border record, so that a
// result is copied into a record whole.
class PolygonPointList {
 public:
  static constexpr int32_t kMaxPoints = model::Border::kMaxPoints;
  static constexpr int32_t kGridMax = 0xFE00;  // 65024
  static constexpr int32_t kCentre = 0x7F00;   // 32512

  // Adds the point, each coordinate held to the grid. From the third point on, a point equal
  // to the one before it is dropped. When the list is full a point that would have been kept
  // is dropped too, and the list remembers that it overflowed.
  void AppendPoint(int32_t x, int32_t y);
  // Replaces the last point (held to the grid); nothing when the list is empty.
  void ReplaceLast(int32_t x, int32_t y);
  // Reverses the order of the points from index first to the end.
  void ReverseFrom(int32_t first);
  // Spreads the points away from (cx, cy) so that the farthest point on each side of it lands
  // on the grid's edge on that side. A side that no point reaches beyond the centre keeps its
  // points as they are.
  void StretchToEdges(int32_t cx, int32_t cy);

  int32_t Count() const { return count_; }
  bool Overflowed() const { return overflowed_; }
  std::span<const model::BorderPoint> Points() const {
    return std::span<const model::BorderPoint>(points_.data(), static_cast<size_t>(count_));
  }
  // All 1024 slots, the unused ones zero.
  const std::array<model::BorderPoint, kMaxPoints>& Slots() const { return points_; }

 private:
  int32_t count_ = 0;
  bool overflowed_ = false;
  std::array<model::BorderPoint, kMaxPoints> points_{};
};

// The grid coordinate nearest to a generator's value: truncated toward zero, held to 0..65024
// (a value that is not a number gives 0).
uint16_t GridCoordinate(double value);

}  // namespace vellumora::editors
