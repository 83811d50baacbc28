#include "render/drawing/BorderDrawing.h"

#include <optional>
#include <vector>

#include "render/drawing/LabelShapes.h"
#include "util/Units.h"

namespace vellumora::render {
namespace {

// A rectangle's outline runs along its last pixels, one inside its right and bottom edges, while
// a polygon's outline runs through its corner points themselves. Polygon rings are therefore
// laid out on the rectangle one unit smaller, or their right and bottom corners would spill
// one pixel out of the border's rectangle.
util::Rect PolygonOutlineRect(const util::Rect& rect, bool y_up) {
  return util::Rect{rect.left, rect.top, rect.right - 1, y_up ? rect.bottom + 1 : rect.bottom - 1};
}

// Draws ring `ring` (inset d from the pen-adjusted rectangle); false when it is empty, which
// ends the rings.
bool DrawRing(Dc& dc, const util::Rect& rect, const model::Border& border, int32_t d, bool y_up) {
  std::optional<util::Rect> r = InsetRect(rect, d, y_up);
  if (!r) return false;
  const util::Rect outline = PolygonOutlineRect(rect, y_up);
  std::vector<DcPoint> points;
  switch (border.shape) {
    case model::Border::kShapeRectangle:
      dc.Rectangle(r->left, r->top, r->right, r->bottom);
      return true;
    case model::Border::kShapeEllipse:
      dc.Ellipse(r->left, r->top, r->right, r->bottom);
      return true;
    case model::Border::kShapeDiamond:
      points = DiamondPoints(outline.left, outline.top, outline.right, outline.bottom, d, y_up);
      break;
    case model::Border::kShapeCornerEllipse: {
      const int32_t cw = util::MmToHundredthsInch(border.corner_width);
      const int32_t ch = util::MmToHundredthsInch(border.corner_height);
      dc.RoundRect(r->left, r->top, r->right, r->bottom,
                   CornerEllipseSize(cw, r->right - r->left, rect.right - rect.left),
                   CornerEllipseSize(ch, r->top - r->bottom, rect.top - rect.bottom));
      return true;
    }
    case model::Border::kShapeCornerSlash:
      points = CornerSlashPoints(outline, border, d, y_up);
      break;
    default:
      return false;
  }
  if (points.empty()) return false;
  dc.Polygon(points);
  return true;
}

}  // namespace

void DrawBorder(Dc& dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                const model::Border& border, bool y_up) {
  const int32_t thickness = border.thickness;
  if (border.used == 0 || thickness <= 0 || border.count <= 0) return;
  // A pen is centred on the outline: move the outline in by half the pen on every side.
  const int32_t before = (thickness - 1) / 2;
  const int32_t after = thickness / 2;
  const util::Rect rect{left + before, y_up ? top - before : top + before, right - after,
                        y_up ? bottom + after : bottom - after};

  const Pen previous_pen = dc.SelectPen(Pen::Solid(thickness, border.color));
  const Brush previous_brush = dc.SelectBrush(Brush::Null());
  if (border.shape == model::Border::kShapeUserPolygon) {
    std::vector<DcPoint> points = UserPolygonPoints(rect, border);
    if (!points.empty()) dc.Polygon(points);
  } else {
    const int32_t step = thickness + border.gap;
    // With no step between them every ring would lie on the first.
    const int32_t rings = step > 0 ? border.count : 1;
    for (int32_t i = 0; i < rings; ++i)
      if (!DrawRing(dc, rect, border, i * step, y_up)) break;
  }
  dc.SelectBrush(previous_brush);
  dc.SelectPen(previous_pen);
}

model::Border FalseBorderRecord(int32_t thickness, ColorRef color) {
  model::Border border;
  border.used = 1;
  border.shape = model::Border::kShapeRectangle;
  border.count = 1;
  border.gap = 0;
  border.thickness = static_cast<int16_t>(thickness);
  border.color = color;
  border.corner_width = 3.0;
  border.corner_height = 3.0;
  border.adjust_background = 1;
  border.adjust_images = 1;
  for (uint8_t& slash : border.slash) slash = 1;
  return border;
}

}  // namespace vellumora::render
