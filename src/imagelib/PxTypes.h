#pragma once

#include <cstdint>

namespace vellumora::imagelib {

// One palette entry as a device-independent bitmap stores it.
struct PxRgbQuad {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t reserved = 0;

  friend bool operator==(const PxRgbQuad&, const PxRgbQuad&) = default;
};

// A box in the image's own bottom-up pixel coordinates (top > bottom).
struct PxRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// Windows colour value 0x00BBGGRR to a palette entry (reserved 0).
PxRgbQuad ColourRefToQuad(uint32_t colour_ref);

// Weighted luminance of a minus that of b (positive when a is brighter).
int CompareLuminance(const PxRgbQuad& a, const PxRgbQuad& b);

}  // namespace vellumora::imagelib
