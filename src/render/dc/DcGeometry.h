#pragma once

#include <cstdint>

namespace vellumora::render {

// Integer points, sizes and rectangles in logical or device units, as the drawing calls take
// them. A rectangle is not normalised: with the y axis up its top is above (greater than) its
// bottom.
struct DcPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const DcPoint&, const DcPoint&) = default;
};

struct DcSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const DcSize&, const DcSize&) = default;
};

struct DcRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  friend bool operator==(const DcRect&, const DcRect&) = default;
};

}  // namespace vellumora::render
