#pragma once

#include <QImage>

#include "render/dc/DcColor.h"

namespace vellumora::render {

class DeviceImage;

// A brush: null, solid, hatched (one of the six hatch styles, lines in the brush colour, gaps
// painted with the background colour only in opaque background mode) or a pattern tiled from
// a bitmap. Hatch and pattern tiles are aligned to the device origin, so neighbouring fills
// join without a seam. Copies are cheap: a pattern shares its tile image.
class Brush {
 public:
  enum class Style { kNull, kSolid, kHatch, kPattern };

  Brush() = default;  // the null brush: fills nothing
  static Brush Null() { return Brush(); }
  static Brush Solid(ColorRef color);
  // A null brush when the style is not one of the six hatch styles.
  static Brush Hatch(int hatch_style, ColorRef color);
  // The whole bitmap is the tile (pattern bitmaps are 8 x 8). A null brush for an empty image.
  static Brush Pattern(const DeviceImage& tile);

  Style style() const { return style_; }
  bool IsNull() const { return style_ == Style::kNull; }
  ColorRef color() const { return color_; }
  int hatch() const { return hatch_; }
  const QImage& tile() const { return tile_; }

  friend bool operator==(const Brush& a, const Brush& b) {
    return a.style_ == b.style_ && a.color_ == b.color_ && a.hatch_ == b.hatch_ &&
           a.tile_.cacheKey() == b.tile_.cacheKey();
  }

 private:
  Style style_ = Style::kNull;
  ColorRef color_ = 0;
  int hatch_ = 0;
  QImage tile_;
};

}  // namespace vellumora::render
