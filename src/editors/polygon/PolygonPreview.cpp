/*
 * Draws the polygon previews on a device context. DrawPolygonGrid paints the white square, frame
 * and grid lines. DrawLibraryOutline or DrawUserOutline strokes the closed outline, and
 * DrawPointNumbers labels the user editor's points. The functions that select a pen or font
 * restore the previous one afterwards, so the caller's selections survive. Grid coordinates become
 * preview pixels by division by 255: rounded half up for the library, truncated for the user
 * editor.
 */
#include "editors/polygon/PolygonPreview.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "render/dc/DcGeometry.h"
#include "render/dc/GdiConstants.h"
#include "util/Units.h"

namespace vellumora::editors {
namespace {

constexpr util::ColorRef kWhite = 0xFFFFFF;
constexpr util::ColorRef kBlack = 0x000000;
constexpr util::ColorRef kGridColor = 0xDCDCDC;
constexpr util::ColorRef kNumberColor = 0x0000FF;  // red
constexpr int32_t kGridLines = 52;
constexpr int32_t kGridStep = 5;

util::Rect Grown(const util::Rect& rect, int32_t by) {
  return util::Rect{rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

// The grid's far edge, 65024, gives 254.996, which rounds to 255.
int32_t LibraryOffset(uint16_t value) { return util::RoundHalfUp(value * 0.00392156862745098); }

template <typename Map>
void DrawOutline(render::Dc& dc, const util::Rect& preview,
                 std::span<const model::BorderPoint> points, Map map) {
  if (points.size() < 3) return;
  const render::Pen previous = dc.SelectPen(render::Pen::Solid(1, kBlack));
  auto at = [&](const model::BorderPoint& p) {
    return render::DcPoint{preview.left + map(p.x), preview.top + map(p.y)};
  };
  // Starting at the last point makes the first LineTo close the outline, so n points draw n
  // segments.
  const render::DcPoint last = at(points.back());
  dc.MoveTo(last.x, last.y);
  for (const model::BorderPoint& p : points) {
    const render::DcPoint to = at(p);
    dc.LineTo(to.x, to.y);
  }
  dc.SelectPen(previous);
}

}  // namespace

// Truncates, so 65024 lands at 254 here but at 255 in the library preview.
int32_t UserPreviewOffset(uint16_t stored) { return stored / 255; }

void Draw3dFrame(render::Dc& dc, const util::Rect& rect, util::ColorRef top_left,
                 util::ColorRef bottom_right) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  const render::Brush light = render::Brush::Solid(top_left);
  const render::Brush dark = render::Brush::Solid(bottom_right);
  // The top and left strips stop one pixel short, so the right and bottom strips in the second
  // colour own the far corners.
  dc.FillRect({rect.left, rect.top, rect.right - 1, rect.top + 1}, light);
  dc.FillRect({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, light);
  dc.FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, dark);
  dc.FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, dark);
}

void DrawPolygonGrid(render::Dc& dc, const util::Rect& preview, bool raised) {
  dc.FillRect(Grown(preview, 14), render::Brush::Solid(kWhite));
  if (raised)
    Draw3dFrame(dc, Grown(preview, 17), kWhite, kBlack);
  else
    Draw3dFrame(dc, Grown(preview, 17), kBlack, kWhite);
  const render::Pen previous = dc.SelectPen(render::Pen::Solid(1, kGridColor));
  for (int32_t i = 0; i < kGridLines; ++i) {
    const int32_t x = preview.left + i * kGridStep;
    const int32_t y = preview.top + i * kGridStep;
    dc.MoveTo(x, preview.top);
    dc.LineTo(x, preview.bottom);
    dc.MoveTo(preview.left, y);
    dc.LineTo(preview.right, y);
  }
  dc.SelectPen(previous);
}

void DrawLibraryOutline(render::Dc& dc, const util::Rect& preview,
                        std::span<const model::BorderPoint> points) {
  DrawOutline(dc, preview, points, LibraryOffset);
}

void DrawUserOutline(render::Dc& dc, const util::Rect& preview,
                     std::span<const model::BorderPoint> points) {
  DrawOutline(dc, preview, points, UserPreviewOffset);
}

void DrawPointNumbers(render::Dc& dc, const util::Rect& preview,
                      std::span<const model::BorderPoint> points, int32_t show) {
  if (show <= 0) return;
  const render::LogFont previous_font = dc.SelectFont(render::LogFont{"Courier New", -12});
  const util::ColorRef previous_color = dc.SetTextColor(kNumberColor);
  const int previous_mode = dc.SetBkMode(render::kTransparent);
  // The width of four characters divided by 4 gives an average character width cw. hw is half a
  // number's width: half a character for 1..9, one for 10..99, and one and a half beyond.
  const render::DcSize size = dc.GetTextExtentPoint32("ABCD");
  const int32_t h = size.cy;
  const int32_t cw = size.cx / 4;
  // last starts far from a preview placed like kPreview (20..275), so the first number is not
  // skipped.
  render::DcPoint last{1000, 1000};
  for (size_t i = 0; i < points.size(); ++i) {
    const int32_t number = static_cast<int32_t>(i) + 1;
    const int32_t hw = number < 10 ? cw / 2 : number < 100 ? cw : 3 * cw / 2;
    const render::DcPoint at{preview.left + UserPreviewOffset(points[i].x),
                             preview.top + UserPreviewOffset(points[i].y)};
    // "Show less" skips a number that would crowd the last one drawn.
    if (show == 1 && std::abs(at.x - last.x) <= hw + cw && std::abs(at.y - last.y) <= h) continue;
    // Centres the number on the point: hw to the left and half the text height up.
    dc.TextOut(at.x - hw, at.y - h / 2, std::to_string(number));
    last = at;
  }
  // Restores the state in the reverse order of its selection.
  dc.SetBkMode(previous_mode);
  dc.SetTextColor(previous_color);
  dc.SelectFont(previous_font);
}

}  // namespace vellumora::editors
