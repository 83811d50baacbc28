/*
 * Draws one label image. The Image record's millimetre rectangles become hundredths of an inch
 * (print offset) or bitmap pixels (source part), the fit mode picks the destination size, and
 * DrawDib stretches the source part into it.
 */
#include "render/drawing/LabelImageDrawing.h"

#include <algorithm>
#include <cmath>

#include "render/dc/DrawingHelpers.h"
#include "util/Units.h"

namespace vellumora::render {

int32_t SourceMmToPixels(double mm) {
  // mm × 100 × (1/25.4) gives hundredths of an inch, here one pixel each: 2.54 mm gives 10 pixels
  // and 12.7 mm gives 50.
  return util::TruncateToInt32(std::round(mm * 100 * 0.03937007874015748));
}

void DrawLabelImage(Dc& dc, const DeviceImage& image, const util::Rect& rect,
                    const model::Image& record, bool y_up) {
  if (record.used == 0 || image.IsNull()) return;
  const int32_t pl = util::MmToHundredthsInch(record.print_rect.left);
  const int32_t pt = util::MmToHundredthsInch(record.print_rect.top);
  const int32_t pr = util::MmToHundredthsInch(record.print_rect.right);
  const int32_t pb = util::MmToHundredthsInch(record.print_rect.bottom);
  const int32_t width = rect.right - rect.left;
  // With y up the top is above the bottom, so the raw difference is negative.
  const int32_t height = std::abs(rect.bottom - rect.top);
  if (pl >= width || pt >= height) return;
  // The room runs from the print offset to the rectangle's far edges.
  const int32_t room_w = width - pl;
  const int32_t room_h = height - pt;

  // The source rectangle, within the bitmap; an empty one stands for the whole bitmap.
  int32_t sl = SourceMmToPixels(record.source_rect.left);
  int32_t st = SourceMmToPixels(record.source_rect.top);
  int32_t sr = SourceMmToPixels(record.source_rect.right);
  int32_t sb = SourceMmToPixels(record.source_rect.bottom);
  if (sr <= sl || sb <= st) {
    sl = 0, st = 0, sr = image.Width(), sb = image.Height();
  } else {
    sl = std::clamp(sl, 0, image.Width());
    // A source rectangle reaching past the bitmap is cut to it, which may leave it empty; the
    // check below then draws nothing.
    sr = std::clamp(sr, 0, image.Width());
    st = std::clamp(st, 0, image.Height());
    sb = std::clamp(sb, 0, image.Height());
  }
  int32_t sw = sr - sl;
  int32_t sh = sb - st;

  int32_t dest_w = 0;
  int32_t dest_h = 0;
  switch (record.fit) {
    case model::Image::kActualSize:
      // Actual size maps one pixel to one unit, so the source is cut to the room: a 300-pixel-wide
      // source with 200 units of room draws its left 200 pixels.
      sw = dest_w = std::min(sw, room_w);
      sh = dest_h = std::min(sh, room_h);
      break;
    case model::Image::kFitPrintRect:
      // An empty or inverted print rectangle gives a size of 0 or below, and nothing is drawn.
      dest_w = std::min(room_w, pr - pl);
      dest_h = std::min(room_h, pb - pt);
      break;
    case model::Image::kFitLabel:
      dest_w = room_w;
      dest_h = room_h;
      break;
    default:
      return;
  }
  if (dest_w <= 0 || dest_h <= 0 || sw <= 0 || sh <= 0) return;
  const int32_t left = rect.left + pl;
  // With y up, moving down the label lowers y, so the offset is subtracted.
  const int32_t top = y_up ? rect.top - pt : rect.top + pt;
  DrawDib(dc, image, left, top, left + dest_w, y_up ? top - dest_h : top + dest_h, sl, st, sl + sw,
          st + sh);
}

}  // namespace vellumora::render
