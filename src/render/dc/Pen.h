#pragma once

#include <cstdint>

#include "render/dc/DcColor.h"
#include "render/dc/GdiConstants.h"

namespace vellumora::render {

// A pen: solid or null, a width in logical units (0 = one device pixel) and a colour.
struct Pen {
  int style = kPsSolid;
  int32_t width = 0;
  ColorRef color = 0;

  static Pen Solid(int32_t width, ColorRef color) { return Pen{kPsSolid, width, color}; }
  static Pen Null() { return Pen{kPsNull, 0, 0}; }
  bool IsNull() const { return style == kPsNull; }
  friend bool operator==(const Pen&, const Pen&) = default;
};

}  // namespace vellumora::render
