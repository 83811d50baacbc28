/*
 * Converts packed colour values into palette entries and compares entries by weighted brightness.
 */
#include "imagelib/PxTypes.h"

namespace vellumora::imagelib {

PxRgbQuad ColourRefToQuad(uint32_t colour_ref) {
  PxRgbQuad quad;
  quad.red = static_cast<uint8_t>(colour_ref & 0xFF);
  quad.green = static_cast<uint8_t>((colour_ref >> 8) & 0xFF);
  quad.blue = static_cast<uint8_t>((colour_ref >> 16) & 0xFF);
  return quad;
}

int CompareLuminance(const PxRgbQuad& a, const PxRgbQuad& b) {
  auto luminance = [](const PxRgbQuad& q) {
    // The weights sum to 1024, so the shift keeps results in 0 to 255; white gives 255 * 1024 >>
    // 10 = 255.
    return (117 * q.blue + 601 * q.green + 306 * q.red) >> 10;
  };
  return luminance(a) - luminance(b);
}

}  // namespace vellumora::imagelib
