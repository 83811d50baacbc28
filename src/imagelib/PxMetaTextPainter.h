#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imagelib/PxMetaFont.h"
#include "imagelib/PxRasterCanvas.h"

namespace vellumora::imagelib {

class PxFontRasterizer;

// One text record, mapped onto the raster.
struct PxTextRun {
  PxPointF reference;  // raster pixels
  std::u32string text;
  std::vector<double> advances;  // pixels per character; empty: the font's own
  double height = 0;             // pixels, with the font's sign rule
  double width = 0;              // average character width in pixels, or 0
  double angle = 0;              // radians, counterclockwise
  uint32_t align = 0;            // left/right/centre and top/bottom/baseline flags
  uint32_t colour = 0;
  bool opaque = false;  // the text cell is filled with the background first
  uint32_t background = 0xFFFFFF;
  std::optional<std::array<double, 4>> opaque_box;  // left, top, right, bottom, raster
  std::optional<std::array<double, 4>> clip_box;
};

// Draws text runs of a metafile: the cell background, the glyphs, underline and strike-out,
// aligned at the reference point and turned by the escapement.
class PxMetaTextPainter {
 public:
  // The painted run's advance in pixels along its baseline (0 when nothing could be drawn).
  static double Paint(PxRasterCanvas* canvas, PxFontRasterizer* fonts, const PxMetaFont& font,
                      const PxTextRun& run);
};

}  // namespace vellumora::imagelib
