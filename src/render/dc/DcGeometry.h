#pragma once

#include <cstdint>

#include "util/Rect.h"

namespace vellumora::render {

// Integer points and sizes in logical or device units, as the drawing calls take them.
// Rectangles are util::Rect; the drawing calls do not require them normalised: with the y axis
// up a rectangle's top is above (greater than) its bottom.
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

}  // namespace vellumora::render
