#include "render/layout/TextOverflow.h"

#include "render/layout/LayoutGrid.h"
#include "util/Units.h"

namespace vellumora::render {

TextOverflow TextOverflow::Of(const util::Rect& text, const model::Place& place,
                              const model::Border& border) {
  const double rings_mm = RingsAllowanceMm(border);
  const double text_width = util::HundredthsInchToMm(text.Width());
  const double text_height = util::HundredthsInchToMm(text.Height());
  TextOverflow overflow;
  overflow.wider = text_width > place.label_width;
  overflow.taller = text_height > place.label_height;
  overflow.wider_with_rings = text_width + rings_mm > place.label_width;
  overflow.taller_with_rings = text_height + rings_mm > place.label_height;
  return overflow;
}

TextOverflow TextOverflow::Of(const model::FormatLabelItem& item) {
  return TextOverflow{item.wider, item.taller, item.wider_with_border, item.taller_with_border};
}

TextOverflow& TextOverflow::operator|=(const TextOverflow& other) {
  wider = wider || other.wider;
  taller = taller || other.taller;
  wider_with_rings = wider_with_rings || other.wider_with_rings;
  taller_with_rings = taller_with_rings || other.taller_with_rings;
  return *this;
}

std::string TextOverflow::Notice() const {
  if (wider && taller) return "Text wider and taller than the label";
  if (wider) return "Text wider than the label";
  if (taller) return "Text taller than the label";
  if (wider_with_rings || taller_with_rings) return "Text runs into the border";
  return std::string();
}

}  // namespace vellumora::render
