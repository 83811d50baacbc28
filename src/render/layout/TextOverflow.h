#pragma once

#include <string>

#include "model/Border.h"
#include "model/FormatTextBlock.h"
#include "model/Place.h"
#include "util/Rect.h"

namespace vellumora::render {

// Whether a label's text shows whole in its label: the drawing clips the text at the label's
// edges, so text that starts or ends beyond one is cut (wider, taller), however narrow it is;
// and whether it reaches into the band along the edges that the border's rings take. The pages
// and the preview say so.
struct TextOverflow {
  bool wider = false;
  bool taller = false;
  bool wider_with_rings = false;
  bool taller_with_rings = false;

  // A measured text block (hundredths of an inch from the label's top-left corner) in the label
  // of the Place record, with the room the Border's rings take (model::LabelTextFit).
  static TextOverflow Of(const util::Rect& text, const model::Place& place,
                         const model::Border& border);
  // The flags a Format label item carries.
  static TextOverflow Of(const model::FormatLabelItem& item);

  bool Any() const { return wider || taller || wider_with_rings || taller_with_rings; }
  TextOverflow& operator|=(const TextOverflow& other);
  bool operator==(const TextOverflow&) const = default;

  // What a page or the preview shows about it; empty when the text fits.
  std::string Notice() const;
};

}  // namespace vellumora::render
