#pragma once

#include <cstdint>
#include <span>

#include "model/Border.h"
#include "render/dc/Dc.h"
#include "util/ColorRef.h"
#include "util/Rect.h"

namespace vellumora::editors {

// The pictures of the two polygon editors, drawn on a 255-pixel square `preview` (one pixel
// per 1/255 of the grid) with room around it for the white margin and the frame.

// A one-pixel frame just inside the rectangle: top and left in one colour, right and bottom
// in the other (raised: white then black; sunken: black then white).
void Draw3dFrame(render::Dc& dc, const util::Rect& rect, util::ColorRef top_left,
                 util::ColorRef bottom_right);

// The white square grown by 14 around the preview, a frame 3 further out (raised for the
// library, sunken for the user polygon) and the light grey grid lines every 5 pixels.
void DrawPolygonGrid(render::Dc& dc, const util::Rect& preview, bool raised);

// The outline through the points, closed, in black; nothing below 3 points. The library maps a
// coordinate v to preview + v / 255 rounded half up, the user polygon editor to
// preview + v div 255.
void DrawLibraryOutline(render::Dc& dc, const util::Rect& preview,
                        std::span<const model::BorderPoint> points);
void DrawUserOutline(render::Dc& dc, const util::Rect& preview,
                     std::span<const model::BorderPoint> points);

// The user polygon editor's point numbers, in red: none (0), only those that do not crowd the
// last one drawn (1), or all (2).
void DrawPointNumbers(render::Dc& dc, const util::Rect& preview,
                      std::span<const model::BorderPoint> points, int32_t show);

// Where a stored coordinate lands in the user polygon editor's preview.
int32_t UserPreviewOffset(uint16_t stored);

}  // namespace vellumora::editors
