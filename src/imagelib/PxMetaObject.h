#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "imagelib/PxMetafileDc.h"

namespace vellumora::imagelib {

// An object a metafile creates and selects by index: a pen, a brush, a font, a region (as
// logical rectangles), or something this player keeps only so that the indices stay right
// (palettes).
struct PxMetaObject {
  enum class Kind { kEmpty, kPen, kBrush, kFont, kRegion, kOther };
  Kind kind = Kind::kEmpty;
  PxMetaPen pen;
  PxBrushPaint brush;
  PxMetaFont font;
  std::vector<std::array<double, 4>> rects;

  // A pen from its style word (style, end cap and type bits), width and colour.
  static PxMetaObject Pen(uint32_t style, double width, uint32_t colour);
  // A brush from its style (0 solid, 1 none, 2 hatched, others patterns), colour and hatch.
  static PxMetaObject Brush(uint32_t style, uint32_t colour, uint32_t hatch);
};

}  // namespace vellumora::imagelib
