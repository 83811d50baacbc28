/*
 * Converts clip edges between millimetres and pixels and keeps them in order and inside the
 * bitmap. Typed edges go through CorrectClipEdge one at a time, and record edges through
 * ClampClipToBitmap. Bar positions on the scaled display are computed from edges by
 * ClipToBarPositions. After a drag they are kept inside by KeepBarsInside and turned back into
 * edges by BarPositionsToClip.
 */
#include "editors/image/ClipArea.h"

#include <algorithm>
#include <cmath>

#include "util/Units.h"

namespace vellumora::editors {
namespace {

// Millimetres times the display scale, to the nearest screen pixel.
int32_t ScaledPixels(double mm, double scale) {
  // Millimetres are divided by the size of one pixel, scaled, then rounded. With a pixel as a
  // hundredth of an inch, 25.4 mm at scale 0.5 gives 100 * 0.5 = 50.
  return util::TruncateToInt32(std::round(mm / util::HundredthsInchToMm(1) * scale));
}

}  // namespace

double PixelsToMm(int32_t pixels) { return util::HundredthsInchToMm(pixels); }

// Rounding instead of truncating: a width of 0.51 mm gives about 2.008 pixels and returns 2, not
// 1.
int32_t MmToNearestPixel(double mm) { return ScaledPixels(mm, 1.0); }

ClipEdges CorrectClipEdge(ClipEdges edges, int edited, double width_mm, double height_mm) {
  // References into the copy, so the switch edits the returned edges in place.
  double& left = edges[kClipLeft];
  double& top = edges[kClipTop];
  double& right = edges[kClipRight];
  double& bottom = edges[kClipBottom];
  switch (edited) {
    case kClipLeft:
      // The 0 floor comes last and wins: left 30 against right 20 gives 19.75, but against a right
      // of 0.1 it gives 0.
      left = std::max(std::min(left, right - kMinClipMm), 0.0);
      break;
    case kClipTop:
      top = std::max(std::min(top, bottom - kMinClipMm), 0.0);
      break;
    case kClipRight:
      // The width cap comes last and wins: right 5 against left 10 gives 10.25, unless the width
      // is smaller.
      right = std::min(std::max(right, left + kMinClipMm), width_mm);
      break;
    case kClipBottom:
      bottom = std::min(std::max(bottom, top + kMinClipMm), height_mm);
      break;
    // An index that is no edge returns the edges unchanged.
    default:
      break;
  }
  return edges;
}

ClipEdges ClampClipToBitmap(ClipEdges edges, double width_mm, double height_mm) {
  // An edge that is not a number, and a right or bottom edge at 0 or before it (the record's
  // "whole bitmap"), stand for the bitmap's own edge.
  for (double& edge : edges)
    if (std::isnan(edge)) edge = 0;
  if (edges[kClipRight] <= 0) edges[kClipRight] = width_mm;
  if (edges[kClipBottom] <= 0) edges[kClipBottom] = height_mm;
  // Right and bottom end up between 0.25 mm and the bitmap's size before left and top are checked
  // against them.
  edges[kClipRight] = std::clamp(edges[kClipRight], kMinClipMm, width_mm);
  edges[kClipBottom] = std::clamp(edges[kClipBottom], kMinClipMm, height_mm);
  edges = CorrectClipEdge(edges, kClipLeft, width_mm, height_mm);
  return CorrectClipEdge(edges, kClipTop, width_mm, height_mm);
}

util::Rect ClipToBarPositions(const ClipEdges& edges, double scale, int32_t origin_x,
                              int32_t origin_y) {
  // The rectangle's fields carry the left and right bar x and the top and bottom bar y, each
  // relative to the image's top-left corner.
  return {origin_x + ScaledPixels(edges[kClipLeft], scale),
          origin_y + ScaledPixels(edges[kClipTop], scale),
          origin_x + ScaledPixels(edges[kClipRight], scale),
          origin_y + ScaledPixels(edges[kClipBottom], scale)};
}

util::Rect KeepBarsInside(util::Rect bars, const util::Rect& image) {
  // Right and bottom are clamped first, keeping at least one pixel after the image's left or top.
  // Left and top are then clamped against them, so neither pair crosses.
  bars.right = std::clamp(bars.right, image.left + 1, image.right);
  bars.bottom = std::clamp(bars.bottom, image.top + 1, image.bottom);
  bars.left = std::clamp(bars.left, image.left, bars.right - 1);
  bars.top = std::clamp(bars.top, image.top, bars.bottom - 1);
  return bars;
}

ClipEdges BarPositionsToClip(const util::Rect& bars, double scale, int32_t origin_x,
                             int32_t origin_y) {
  // A zero or negative scale gives all-zero edges instead of dividing by it.
  if (scale <= 0) return {0, 0, 0, 0};
  // The reverse of ScaledPixels without rounding, so a round trip can move an edge by a fraction
  // of a pixel.
  return {PixelsToMm(bars.left - origin_x) / scale, PixelsToMm(bars.top - origin_y) / scale,
          PixelsToMm(bars.right - origin_x) / scale, PixelsToMm(bars.bottom - origin_y) / scale};
}

}  // namespace vellumora::editors
