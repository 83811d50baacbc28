#pragma once

#include <cstdint>
#include <string>

#include "util/ColorRef.h"

namespace vellumora::util {

// A font as the font dialog takes and gives it: a LOGFONT-like height (negative = character
// height, positive = cell height, in logical units of 1/96 inch), a weight on the 100..900
// scale, the effects, the text colour and the point size in tenths of a point.
struct FontChoice {
  std::string face;
  int32_t height = 0;
  int32_t weight = 0;  // 0 = the regular weight
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  ColorRef color = 0;
  int32_t point_size_tenths = 0;
};

// Runs the font dialog on a choice: true with the choice replaced when the user confirms,
// false (choice unchanged) when the user cancels.
class FontChooser {
 public:
  virtual ~FontChooser() = default;
  virtual bool Choose(FontChoice& choice) = 0;
};

}  // namespace vellumora::util
