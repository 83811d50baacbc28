#include "render/dc/Brush.h"

#include "render/dc/DeviceImage.h"
#include "render/dc/GdiConstants.h"

namespace vellumora::render {

Brush Brush::Solid(ColorRef color) {
  Brush brush;
  brush.style_ = Style::kSolid;
  brush.color_ = color & 0xFFFFFF;
  return brush;
}

Brush Brush::Hatch(int hatch_style, ColorRef color) {
  if (hatch_style < kHsHorizontal || hatch_style > kHsDiagCross) return Brush();
  Brush brush;
  brush.style_ = Style::kHatch;
  brush.color_ = color & 0xFFFFFF;
  brush.hatch_ = hatch_style;
  return brush;
}

Brush Brush::Pattern(const DeviceImage& tile) {
  if (tile.IsNull()) return Brush();
  Brush brush;
  brush.style_ = Style::kPattern;
  // A pattern is opaque: transparent colours of the source image do not apply to brushes.
  brush.tile_ = tile.Image().convertToFormat(QImage::Format_RGB32);
  return brush;
}

}  // namespace vellumora::render
