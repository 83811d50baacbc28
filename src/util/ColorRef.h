#pragma once

#include <cstdint>

namespace vellumora::util {

// A colour as the record files store it: 0x00BBGGRR (red in the low byte).
using ColorRef = uint32_t;

constexpr ColorRef MakeColorRef(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
         (static_cast<ColorRef>(blue) << 16);
}
constexpr uint8_t ColorRefRed(ColorRef color) { return static_cast<uint8_t>(color & 0xFF); }
constexpr uint8_t ColorRefGreen(ColorRef color) {
  return static_cast<uint8_t>((color >> 8) & 0xFF);
}
constexpr uint8_t ColorRefBlue(ColorRef color) {
  return static_cast<uint8_t>((color >> 16) & 0xFF);
}

}  // namespace vellumora::util
