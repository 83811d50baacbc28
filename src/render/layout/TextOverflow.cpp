/*
 * Produces the four overflow flags that the pages and the preview read. They come either from a
 * measured text block, checked by model::LabelTextFit against the Place record's label converted
 * to hundredths of an inch, or from the flags a Format label item already carries. The |= operator
 * merges the flags of several labels, and Notice turns them into one line of text.
 */
#include "render/layout/TextOverflow.h"

#include "model/LabelTextFit.h"
#include "render/layout/LayoutGrid.h"
#include "util/Units.h"

namespace vellumora::render {

TextOverflow TextOverflow::Of(const util::Rect& text, const model::Place& place,
                              const model::Border& border) {
  const model::LabelTextFit fit = model::LabelTextFit::Of(
      text, util::MmToHundredthsInch(place.label_width),
      util::MmToHundredthsInch(place.label_height), RingsAllowanceMm(border));
  return TextOverflow{fit.wider, fit.taller, fit.wider_with_rings, fit.taller_with_rings};
}

TextOverflow TextOverflow::Of(const model::FormatLabelItem& item) {
  return TextOverflow{item.wider, item.taller, item.wider_with_border, item.taller_with_border};
}

TextOverflow& TextOverflow::operator|=(const TextOverflow& other) {
  // Each flag is set once any merged label sets it; merging never clears a flag.
  wider = wider || other.wider;
  taller = taller || other.taller;
  wider_with_rings = wider_with_rings || other.wider_with_rings;
  taller_with_rings = taller_with_rings || other.taller_with_rings;
  return *this;
}

std::string TextOverflow::Notice() const {
  // The plain overflow of the label is reported first; the border wording appears only when the
  // text fits inside the label itself.
  if (wider && taller) return "Text wider and taller than the label";
  if (wider) return "Text wider than the label";
  if (taller) return "Text taller than the label";
  if (wider_with_rings || taller_with_rings) return "Text runs into the border";
  return std::string();
}

}  // namespace vellumora::render
