#pragma once

#include <cstdint>

#include "util/Rect.h"

namespace vellumora::util {

// The scale that fits a width x height item into the rectangle: the smaller of the two ratios,
// never above 1. A side of zero or less puts no limit on the scale.
double FitScale(int32_t width, int32_t height, const Rect& rect);

// A rectangle of width x scale by height x scale (each truncated) centred in rect with integer
// halves.
Rect CenterScaledRect(double scale, int32_t width, int32_t height, const Rect& rect);

// Four millimetre edges, each times scale, in drawing units.
Rect ScaleRectMmToHundredthsInch(double left, double top, double right, double bottom,
                                 double scale);

}  // namespace vellumora::util
