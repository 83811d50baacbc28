/*
 * Works out a label's geometry in hundredths of an inch: its outer and border-adjusted inner
 * rectangles, and each border shape moved in by an inset, as a region or a point list. Rectangles
 * keep the caller's y direction, so with y up a height is top minus bottom. MakeBackgroundRegion
 * turns the Bkgnd record's ring limit into an inset and asks MakeShapeRegion for the shape at that
 * depth; an inset that leaves nothing gives no region.
 */
#include "render/drawing/LabelShapes.h"

#include <algorithm>
#include <cmath>

#include "render/dc/GdiConstants.h"
#include "util/Units.h"

namespace vellumora::render {
namespace {

// User polygon coordinates run from 0 to this value across the rectangle's width and height.
constexpr double kPolygonScale = 65535.0;

int32_t Trunc(double value) { return util::TruncateToInt32(value); }

int32_t Height(const util::Rect& rect, bool y_up) {
  return y_up ? rect.top - rect.bottom : rect.bottom - rect.top;
}

}  // namespace

LabelRects ComputeLabelRects(int32_t x, int32_t y, const model::Place& place,
                             const model::Border& border, bool y_up) {
  const int32_t width = util::MmToHundredthsInch(place.label_width);
  const int32_t height = util::MmToHundredthsInch(place.label_height);
  // The sign that moves down the page: -1 with y up.
  const int32_t down = y_up ? -1 : 1;
  LabelRects rects;
  rects.outer = util::Rect{x, y, x + width, y + down * height};
  // The adjust values are added unconverted, in the rectangle's units, each moving its edge
  // inwards: with y up, top 1000 and adjust_top 20 give an inner top of 980.
  rects.inner = util::Rect{
      rects.outer.left + border.adjust_left, rects.outer.top + down * border.adjust_top,
      rects.outer.right - border.adjust_right, rects.outer.bottom - down * border.adjust_bottom};
  return rects;
}

std::optional<util::Rect> InsetRect(const util::Rect& rect, int32_t d, bool y_up) {
  // 64-bit so that the sizes and 2 × d cannot overflow.
  const int64_t width = int64_t{rect.right} - rect.left;
  const int64_t height = y_up ? int64_t{rect.top} - rect.bottom : int64_t{rect.bottom} - rect.top;
  // Empty once the inset takes half a side: width 100 with d 50 gives none, d 49 leaves 2.
  if (width <= 2 * int64_t{d} || height <= 2 * int64_t{d}) return std::nullopt;
  const int32_t down = y_up ? -d : d;
  return util::Rect{rect.left + d, rect.top + down, rect.right - d, rect.bottom - down};
}

std::vector<DcPoint> DiamondPoints(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t inset, bool y_up) {
  // A rectangle the inset empties cannot hold a diamond.
  if (!InsetRect(util::Rect{left, top, right, bottom}, inset, y_up)) return {};
  const double w = static_cast<double>(right) - left;
  const double h = y_up ? static_cast<double>(top) - bottom : static_cast<double>(bottom) - top;
  const double g = std::sqrt(w * w + h * h);
  // Moving a diamond edge in by the inset moves the side corners by inset × diagonal / height and
  // the top and bottom corners by inset × diagonal / width: w 400, h 300, inset 30 give sx 50 and
  // sy 40.
  const double sx = g * inset / h;
  const double sy = (y_up ? -1.0 : 1.0) * g * inset / w;
  // Moving each edge in by the inset shrinks the diamond faster than the rectangle: it is gone
  // before the rectangle is.
  if (2 * sx >= w) return {};
  // The centre is the uninset rectangle's; the diamond shrinks about it.
  const int32_t mid_x = (left + right) / 2;
  const int32_t mid_y = (top + bottom) / 2;
  return {DcPoint{Trunc(left + sx), mid_y}, DcPoint{mid_x, Trunc(top + sy)},
          DcPoint{Trunc(right - sx), mid_y}, DcPoint{mid_x, Trunc(bottom - sy)}};
}

std::vector<DcPoint> CornerSlashPoints(const util::Rect& rect, const model::Border& border,
                                       int32_t inset, bool y_up) {
  std::optional<util::Rect> r = InsetRect(rect, inset, y_up);
  if (!r) return {};
  const double cw = util::MmToHundredthsInch(border.corner_width);
  const double ch = util::MmToHundredthsInch(border.corner_height);
  // The slash moves inwards with the rectangle's edges: it gets shorter by l per unit of inset.
  const double l = std::sqrt(cw * cw + ch * ch) - (cw + ch);
  // A zero size on the other axis would divide by zero, so the plain size is kept.
  int32_t m = Trunc(ch > 0 ? cw + l * inset / ch : cw);
  int32_t o = Trunc(cw > 0 ? ch + l * inset / cw : ch);
  // Clamped at 0 so a deep inset cannot push the cut past the corner.
  m = std::max(m, 0);
  o = std::max(o, 0);
  // o is measured down the page, so it turns negative with y up.
  if (y_up) o = -o;
  const int32_t left = r->left, top = r->top, right = r->right, bottom = r->bottom;
  const bool top_left = border.slash[model::Border::kTopLeft] != 0;
  std::vector<DcPoint> points;
  // Points go from the top edge round by the right, bottom and left edges; a slashed corner adds
  // two points, a plain one a single point.
  points.push_back(DcPoint{top_left ? left + m : left, top});
  if (border.slash[model::Border::kTopRight] != 0) {
    points.push_back(DcPoint{right - m, top});
    points.push_back(DcPoint{right, top + o});
  } else {
    points.push_back(DcPoint{right, top});
  }
  if (border.slash[model::Border::kBottomRight] != 0) {
    points.push_back(DcPoint{right, bottom - o});
    points.push_back(DcPoint{right - m, bottom});
  } else {
    points.push_back(DcPoint{right, bottom});
  }
  if (border.slash[model::Border::kBottomLeft] != 0) {
    points.push_back(DcPoint{left + m, bottom});
    points.push_back(DcPoint{left, bottom - o});
  } else {
    points.push_back(DcPoint{left, bottom});
  }
  // With a plain top-left corner this repeats the first point.
  points.push_back(DcPoint{left, top_left ? top + o : top});
  return points;
}

std::vector<DcPoint> UserPolygonPoints(const util::Rect& rect, const model::Border& border) {
  // Capped at kMaxPoints; fewer than 3 points enclose no area.
  const int count = std::min<int>(border.point_count, model::Border::kMaxPoints);
  if (count < 3) return {};
  const double width = static_cast<double>(rect.right) - rect.left;
  // With y up the height is negative, so scaled y still runs from the top edge down; the inset is
  // not applied to the polygon.
  const double height = static_cast<double>(rect.bottom) - rect.top;
  std::vector<DcPoint> points;
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const model::BorderPoint& p = border.points[i];
    // Scaled to the rectangle and rounded: width 400 and p.x 13107 give 80.
    points.push_back(DcPoint{rect.left + Trunc(std::round(p.x * width / kPolygonScale)),
                             rect.top + Trunc(std::round(p.y * height / kPolygonScale))});
  }
  return points;
}

int32_t CornerEllipseSize(int32_t corner, int32_t size, int32_t full_size) {
  if (full_size == 0) return 0;
  // The inset rectangle keeps this part of the full one, and the corner shrinks alike, doubled
  // into the ellipse size CreateRoundRectRgn takes: corner 25, size 300, full 400 give 18.75, cut
  // to 18, so 36.
  const double part = std::abs(static_cast<double>(size) / full_size);
  return std::max(0, 2 * Trunc(part * corner));
}

std::optional<Region> MakeShapeRegion(const model::Border& border, const util::Rect& rect,
                                      int32_t corner_width, int32_t corner_height, int32_t inset,
                                      bool y_up) {
  // A negative inset counts as none.
  inset = std::max(inset, 0);
  std::optional<util::Rect> r = InsetRect(rect, inset, y_up);
  if (!r) return std::nullopt;
  std::vector<DcPoint> points;
  switch (border.shape) {
    case model::Border::kShapeRectangle:
      return CreateRectRgn(r->left, r->top, r->right, r->bottom);
    case model::Border::kShapeEllipse:
      return CreateEllipticRgn(r->left, r->top, r->right, r->bottom);
    case model::Border::kShapeDiamond:
      // The diamond and the corner slash take the uninset rectangle and apply the inset
      // themselves.
      points = DiamondPoints(rect.left, rect.top, rect.right, rect.bottom, inset, y_up);
      break;
    case model::Border::kShapeCornerEllipse:
      return CreateRoundRectRgn(
          r->left, r->top, r->right, r->bottom,
          CornerEllipseSize(corner_width, r->right - r->left, rect.right - rect.left),
          CornerEllipseSize(corner_height, Height(*r, y_up), Height(rect, y_up)));
    case model::Border::kShapeCornerSlash:
      points = CornerSlashPoints(rect, border, inset, y_up);
      break;
    case model::Border::kShapeUserPolygon:
      points = UserPolygonPoints(rect, border);
      break;
    default:
      return std::nullopt;
  }
  // Fewer than 3 points: the shape vanished at this inset, or the polygon has too few points.
  if (points.size() < 3) return std::nullopt;
  return CreatePolygonRgn(points, kWinding);
}

std::optional<Region> MakeBackgroundRegion(const model::Border& border, const model::Bkgnd& bkgnd,
                                           const util::Rect& rect, int32_t corner_width,
                                           int32_t corner_height, bool y_up) {
  // A border without rings gives no background at all.
  if (border.count <= 0) return std::nullopt;
  const int32_t last = border.count - 1;
  // The ring limit is clamped to the existing rings: thickness 10, gap 5 and ring 2 give inset 30;
  // ring 3 as the last, with include_last_gap, gives 45 + 5 = 50.
  const int32_t ring = std::clamp<int32_t>(bkgnd.ring_limit, 0, last);
  int32_t inset = ring * (border.thickness + border.gap);
  if (ring == last && bkgnd.include_last_gap != 0) inset += border.gap;
  return MakeShapeRegion(border, rect, corner_width, corner_height, inset, y_up);
}

}  // namespace vellumora::render
