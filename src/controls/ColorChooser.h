#pragma once

#include "util/ColorRef.h"

namespace vellumora::controls {

// Runs the colour dialog preset with a colour: true with the colour replaced when the user
// confirms, false (colour unchanged) when the user cancels.
class ColorChooser {
 public:
  virtual ~ColorChooser() = default;
  virtual bool Choose(util::ColorRef& color) = 0;
};

}  // namespace vellumora::controls
