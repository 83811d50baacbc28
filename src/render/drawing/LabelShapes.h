#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/Bkgnd.h"
#include "model/Border.h"
#include "model/Place.h"
#include "render/dc/DcGeometry.h"
#include "render/dc/Region.h"
#include "util/Rect.h"

namespace vellumora::render {

// The geometry of one label in hundredths of an inch. With the y axis up (printer, close-up)
// a rectangle's top is above its bottom, so top > bottom; with the y axis down (preview)
// top < bottom. Every function here takes the direction and moves "inwards" accordingly.

struct LabelRects {
  util::Rect outer;  // the label: (x, y) and the Place record's size
  util::Rect inner;  // moved in by the Border's four adjustments
};

// The label at (x, y): outer = (x, y, x + label width, y +/- label height) (minus with the y
// axis up); inner = outer moved in by the Border's left, top, right and bottom adjustments.
LabelRects ComputeLabelRects(int32_t x, int32_t y, const model::Place& place,
                             const model::Border& border, bool y_up);

// The rectangle moved in by d on every side (downwards is minus with the y axis up); none when
// it would be empty (its width or height not above 2d).
std::optional<util::Rect> InsetRect(const util::Rect& rect, int32_t d, bool y_up);

// The diamond inscribed in the rectangle, each edge moved inwards by `inset`: points left,
// top, right, bottom. Empty when the rectangle or the moved diamond is empty.
std::vector<DcPoint> DiamondPoints(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t inset, bool y_up);

// The rectangle moved in by `inset` with the corners the Border marks cut by slashes of the
// Border's corner size (5 to 9 points, clockwise from the top-left). The slash sizes shrink
// with the inset and never go below 0.
std::vector<DcPoint> CornerSlashPoints(const util::Rect& rect, const model::Border& border,
                                       int32_t inset, bool y_up);

// The Border's user polygon over the rectangle: each 0..65535 coordinate mapped onto the
// rectangle and rounded to the nearest unit. At most the record's 1024 points; empty below 3.
std::vector<DcPoint> UserPolygonPoints(const util::Rect& rect, const model::Border& border);

// The corner ellipse of a rounded rectangle of the given size within a border whose outer
// rectangle is full_width x full_height: the corner size shrinks in proportion. Never negative.
int32_t CornerEllipseSize(int32_t corner, int32_t size, int32_t full_size);

// The area of the Border's shape over the rectangle moved in by `inset`: rectangle, ellipse,
// diamond, rounded rectangle, corner slash, or the user polygon over the whole rectangle.
// Corner sizes are in hundredths of an inch. No region when the moved rectangle is empty, for
// a user polygon below 3 points and for an unknown shape.
std::optional<Region> MakeShapeRegion(const model::Border& border, const util::Rect& rect,
                                      int32_t corner_width, int32_t corner_height, int32_t inset,
                                      bool y_up);

// The area the background fills: the Border's shape inside the background's ring (the Bkgnd
// ring limit, at most the last ring; the last gap added when the Bkgnd asks). No region when
// the Border has no rings.
std::optional<Region> MakeBackgroundRegion(const model::Border& border, const model::Bkgnd& bkgnd,
                                           const util::Rect& rect, int32_t corner_width,
                                           int32_t corner_height, bool y_up);

}  // namespace vellumora::render
