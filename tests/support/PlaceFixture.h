#pragma once

#include "model/Place.h"

namespace vellumora::testing {

// A label place of the given margins, label size and gaps, millimetres.
inline model::Place PlaceOf(double margin_x, double margin_y, double width, double height,
                            double gap_x, double gap_y) {
  model::Place place;
  place.margin_x = margin_x;
  place.margin_y = margin_y;
  place.label_width = width;
  place.label_height = height;
  place.gap_x = gap_x;
  place.gap_y = gap_y;
  return place;
}

}  // namespace vellumora::testing
