#pragma once

#include <cstdint>

#include "util/Rect.h"

namespace vellumora::model {

// Whether a label's text shows whole: the drawing clips the text at the label's edges, so text
// that starts or ends beyond an edge is cut, however narrow it is; and whether it reaches into
// the band along the edges that the border's rings take.
struct LabelTextFit {
  bool wider = false;              // cut at the left or right edge
  bool taller = false;             // cut at the top or bottom edge
  bool wider_with_rings = false;   // reaches into the rings at the left or right
  bool taller_with_rings = false;  // reaches into the rings at the top or bottom

  // The text block's rectangle and the label's size in hundredths of an inch, from the label's
  // top-left corner (the label is the clip the drawing uses); the rings' allowance in mm, both
  // sides together (half of it along each edge). A block with no width cannot be cut across,
  // one with no height not up or down.
  static LabelTextFit Of(const util::Rect& text, int32_t label_width, int32_t label_height,
                         double rings_allowance_mm);
};

}  // namespace vellumora::model
