#pragma once

#include <array>
#include <cstdint>

#include "util/Rect.h"

namespace vellumora::editors {

// The clip area of a bitmap in the image editor: four edges in millimetres (left, top, right,
// bottom), where one bitmap pixel counts as one hundredth of an inch.
using ClipEdges = std::array<double, 4>;
enum ClipEdge { kClipLeft = 0, kClipTop = 1, kClipRight = 2, kClipBottom = 3 };

// The narrowest clip area, in millimetres.
inline constexpr double kMinClipMm = 0.25;

// A bitmap's pixel count in millimetres, and millimetres back to the nearest pixel (so that a
// width shown with two decimals still gives the last column back).
double PixelsToMm(int32_t pixels);
int32_t MmToNearestPixel(double mm);

// Corrects the one edge the user typed: "Left" at most "Right" - 0.25 and not below 0, "Right"
// at least "Left" + 0.25 and at most the bitmap's width; "Top" and "Bottom" likewise with the
// height. The other edges stay as they are.
ClipEdges CorrectClipEdge(ClipEdges edges, int edited, double width_mm, double height_mm);
// Every edge held inside the bitmap (right and bottom first, then left and top against them).
ClipEdges ClampClipToBitmap(ClipEdges edges, double width_mm, double height_mm);

// Where the four bars go over the displayed image (scaled by `scale`, its top-left corner at
// origin): the vertical bars' x and the horizontal bars' y, as a rectangle.
util::Rect ClipToBarPositions(const ClipEdges& edges, double scale, int32_t origin_x,
                              int32_t origin_y);
// After a drag: the bar positions kept inside the displayed image and each on its side of its
// partner (left at least 1 pixel left of right, top at least 1 pixel above bottom).
util::Rect KeepBarsInside(util::Rect bars, const util::Rect& image);
// The edges the bar positions stand for.
ClipEdges BarPositionsToClip(const util::Rect& bars, double scale, int32_t origin_x,
                             int32_t origin_y);

}  // namespace vellumora::editors
