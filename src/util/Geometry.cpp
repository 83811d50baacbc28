/*
 * Fit-and-centre arithmetic for drawing an item in a rectangle. FitScale picks the shrink factor,
 * CenterScaledRect places the item scaled by that factor, and ScaleRectMmToHundredthsInch turns
 * scaled millimetre edges into drawing units.
 */
#include "util/Geometry.h"

#include "util/Units.h"

namespace vellumora::util {
namespace {

// Integer halves as the drawing code has always taken them (C division, toward zero).
int32_t CenteredStart(int32_t low, int32_t high, int32_t length) {
  // Summing in 64 bits keeps low + high from overflowing: low 0, high 101 and length 50 give 51 /
  // 2 = 25.
  return static_cast<int32_t>((static_cast<int64_t>(low) + high - length) / 2);
}

}  // namespace

double FitScale(int32_t width, int32_t height, const Rect& rect) {
  double scale = 1.0;
  if (width > 0) {
    double x = static_cast<double>(rect.Width()) / width;
    if (x < scale) scale = x;
  }
  if (height > 0) {
    double y = static_cast<double>(rect.Height()) / height;
    if (y < scale) scale = y;
  }
  return scale;
}

Rect CenterScaledRect(double scale, int32_t width, int32_t height, const Rect& rect) {
  // A scale of 0.5 on a 201-wide item gives 100 after truncation.
  int32_t scaled_width = TruncateToInt32(width * scale);
  int32_t scaled_height = TruncateToInt32(height * scale);
  Rect result;
  result.left = CenteredStart(rect.left, rect.right, scaled_width);
  result.top = CenteredStart(rect.top, rect.bottom, scaled_height);
  result.right = result.left + scaled_width;
  result.bottom = result.top + scaled_height;
  return result;
}

Rect ScaleRectMmToHundredthsInch(double left, double top, double right, double bottom,
                                 double scale) {
  return {MmToHundredthsInch(left * scale), MmToHundredthsInch(top * scale),
          MmToHundredthsInch(right * scale), MmToHundredthsInch(bottom * scale)};
}

}  // namespace vellumora::util
