/*
 * Regions are QPainterPaths in integer device units. The create functions order reversed corners
 * and give an empty path for degenerate input. CombineRgn uses Qt's path set operations. Kind
 * sorts a result into null, a single rectangle (simple) or anything else (complex).
 */
#include "render/dc/Region.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "render/dc/GdiConstants.h"

namespace vellumora::render {
namespace {

// Swaps corners so that (10, 10, 0, 0) gives the same rectangle as (0, 0, 10, 10).
QRectF OrderedRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return QRectF(QPointF(std::min(left, right), std::min(top, bottom)),
                QPointF(std::max(left, right), std::max(top, bottom)));
}

}  // namespace

// A path with no area, such as a straight line, counts as empty even though it has elements.
bool Region::IsEmpty() const {
  QRectF box = path_.boundingRect();
  return path_.isEmpty() || box.width() <= 0 || box.height() <= 0;
}

// A fill polygon repeats its first point at the end, so that point is dropped before counting. A
// rectangle region then has four points on its box corners and is simple; an ellipse has many
// points and is complex.
int Region::Kind() const {
  if (IsEmpty()) return kNullRegion;
  QList<QPolygonF> polygons = path_.toFillPolygons();
  if (polygons.size() == 1) {
    QPolygonF polygon = polygons.front();
    if (polygon.size() > 1 && polygon.front() == polygon.back()) polygon.removeLast();
    QRectF box = polygon.boundingRect();
    bool corners_only =
        polygon.size() == 4 && std::all_of(polygon.begin(), polygon.end(), [&](QPointF p) {
          return (p.x() == box.left() || p.x() == box.right()) &&
                 (p.y() == box.top() || p.y() == box.bottom());
        });
    if (corners_only) return kSimpleRegion;
  }
  return kComplexRegion;
}

// Rounds outwards to whole units: a box spanning 0.5 to 2.5 gives 0 to 3.
util::Rect Region::Box() const {
  if (IsEmpty()) return util::Rect{};
  QRectF box = path_.boundingRect();
  return util::Rect{
      static_cast<int32_t>(std::floor(box.left())), static_cast<int32_t>(std::floor(box.top())),
      static_cast<int32_t>(std::ceil(box.right())), static_cast<int32_t>(std::ceil(box.bottom()))};
}

bool Region::Contains(int32_t x, int32_t y) const {
  // The unit square at (x, y) is inside when its centre is, as a pixel would be filled.
  return path_.contains(QPointF(x + 0.5, y + 0.5));
}

void Region::Offset(int32_t dx, int32_t dy) { path_.translate(dx, dy); }

Region CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  QPainterPath path;
  QRectF rect = OrderedRect(left, top, right, bottom);
  // A rectangle with zero width or height adds nothing, so the region is null.
  if (!rect.isEmpty()) path.addRect(rect);
  return Region(path);
}

Region CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  QPainterPath path;
  QRectF rect = OrderedRect(left, top, right, bottom);
  if (!rect.isEmpty()) path.addEllipse(rect);
  return Region(path);
}

Region CreateRoundRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          int32_t ellipse_width, int32_t ellipse_height) {
  QPainterPath path;
  QRectF rect = OrderedRect(left, top, right, bottom);
  if (!rect.isEmpty()) {
    // Radii are half the ellipse's size, with its sign ignored, and capped at half the rectangle:
    // for 0, 0, 10, 10 with a 30-unit ellipse, rx = min(15, 5) = 5.
    double rx = std::min(std::abs(ellipse_width) / 2.0, rect.width() / 2);
    double ry = std::min(std::abs(ellipse_height) / 2.0, rect.height() / 2);
    path.addRoundedRect(rect, rx, ry);
  }
  return Region(path);
}

Region CreatePolygonRgn(std::span<const DcPoint> points, int fill_mode) {
  QPainterPath path;
  // Fewer than three points enclose no area, so the result is an empty region.
  if (points.size() < 3) return Region(path);
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (DcPoint p : points) polygon << QPointF(p.x, p.y);
  path.addPolygon(polygon);
  path.closeSubpath();
  path.setFillRule(fill_mode == kWinding ? Qt::WindingFill : Qt::OddEvenFill);
  // Resolving the overlaps once keeps later combining independent of the fill rule.
  return Region(path.simplified());
}

int CombineRgn(Region* dest, const Region& a, const Region& b, int mode) {
  QPainterPath result;
  switch (mode) {
    case kRgnAnd:
      result = a.Path().intersected(b.Path());
      break;
    case kRgnOr:
      result = a.Path().united(b.Path());
      break;
    case kRgnXor:
      // Xor is built as the union of the two one-sided differences.
      result = a.Path().subtracted(b.Path()).united(b.Path().subtracted(a.Path()));
      break;
    case kRgnDiff:
      result = a.Path().subtracted(b.Path());
      break;
    case kRgnCopy:
      result = a.Path();
      break;
    // An unknown mode leaves dest unchanged.
    default:
      return kRegionError;
  }
  *dest = Region(result);
  // The result's kind tells the caller whether the combination is null, simple or complex.
  return dest->Kind();
}

}  // namespace vellumora::render
