#pragma once

#include <cstdint>

#include "platform/QtColor.h"
#include "util/ColorRef.h"

namespace vellumora::render {

// Colours are the records' 0x00BBGGRR values throughout the drawing layer.
using platform::ToQColor;
using util::ColorRef;
using util::MakeColorRef;

// The same colour as an opaque 0xFFRRGGBB pixel.
constexpr uint32_t ToArgbPixel(ColorRef color) {
  return 0xFF000000u | static_cast<uint32_t>(util::ColorRefRed(color)) << 16 |
         static_cast<uint32_t>(util::ColorRefGreen(color)) << 8 | util::ColorRefBlue(color);
}

}  // namespace vellumora::render
