#include "model/LabelTextFit.h"

#include "util/Units.h"

namespace vellumora::model {
namespace {

// Millimetres converted from whole hundredths differ in their last bits when summed in another
// order; a text that ends exactly where a ring begins does not reach into it.
constexpr double kMmTolerance = 1e-9;

// Whether [start, end) (hundredths) leaves [0, size) or reaches within `band_mm` of its ends.
struct Span {
  bool cut = false;
  bool in_band = false;
};

Span SpanIn(int32_t start, int32_t end, int32_t size, double band_mm) {
  Span span;
  if (end <= start) return span;
  span.cut = start < 0 || end > size;
  const double size_mm = util::HundredthsInchToMm(size);
  span.in_band = span.cut || util::HundredthsInchToMm(start) < band_mm - kMmTolerance ||
                 util::HundredthsInchToMm(end) > size_mm - band_mm + kMmTolerance;
  return span;
}

}  // namespace

LabelTextFit LabelTextFit::Of(const util::Rect& text, int32_t label_width, int32_t label_height,
                              double rings_allowance_mm) {
  const double band_mm = rings_allowance_mm / 2;
  const Span across = SpanIn(text.left, text.right, label_width, band_mm);
  const Span down = SpanIn(text.top, text.bottom, label_height, band_mm);
  return LabelTextFit{across.cut, down.cut, across.in_band, down.in_band};
}

}  // namespace vellumora::model
