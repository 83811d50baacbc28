#pragma once

#include "util/ColorRef.h"

namespace vellumora::settings {

// The three solid background colours shared by every window of the program. The GUI makes its
// brushes from these values.
struct AppBrushes {
  // Background of the two property sheets.
  static constexpr util::ColorRef SheetBrush = 0xDFD8A0;  // red 160, green 216, blue 223
  // Background of every dialog and its static controls, and of the hide button.
  static constexpr util::ColorRef DialogBrush = 0xDFD8A0;
  // Face of the z-order popup and of the text statics (light grey).
  static constexpr util::ColorRef FaceBrush = 0xDCDCDC;
};

}  // namespace vellumora::settings
