#pragma once

#include <QPainterPath>
#include <span>

#include "render/dc/DcGeometry.h"

namespace vellumora::render {

// An area in logical coordinates, kept as a path. Made by the Create...Rgn functions below,
// combined with CombineRgn, filled, framed or made the clip by a device context (which maps it
// to device space at that moment). A rectangle covers [left, right) x [top, bottom) after the
// corners are put in order, so both y directions give the same area.
class Region {
 public:
  Region() = default;  // the empty region
  explicit Region(QPainterPath path) : path_(std::move(path)) {}

  const QPainterPath& Path() const { return path_; }
  bool IsEmpty() const;
  // kNullRegion, kSimpleRegion (one rectangle) or kComplexRegion.
  int Kind() const;
  // The bounding box in logical units, corners in ascending order; all zero when empty.
  util::Rect Box() const;
  bool Contains(int32_t x, int32_t y) const;
  void Offset(int32_t dx, int32_t dy);

 private:
  QPainterPath path_;
};

Region CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
Region CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
// Corners rounded by ellipses of the given width and height.
Region CreateRoundRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          int32_t ellipse_width, int32_t ellipse_height);
// kAlternate or kWinding decides which parts of a self-overlapping outline are inside. Fewer
// than three points give the empty region.
Region CreatePolygonRgn(std::span<const DcPoint> points, int fill_mode);
// *dest = a (op) b for kRgnAnd, kRgnOr, kRgnXor, kRgnDiff; kRgnCopy copies a. Answers the kind
// of the result, or kRegionError for an unknown mode (dest unchanged).
int CombineRgn(Region* dest, const Region& a, const Region& b, int mode);

}  // namespace vellumora::render
