#pragma once

#include <QColor>
#include <cstdint>

namespace vellumora::render {

// A colour as the records store it: 0x00BBGGRR.
using ColorRef = uint32_t;

constexpr ColorRef MakeColorRef(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<ColorRef>(red) | static_cast<ColorRef>(green) << 8 |
         static_cast<ColorRef>(blue) << 16;
}
constexpr uint8_t RedOf(ColorRef color) { return static_cast<uint8_t>(color & 0xFF); }
constexpr uint8_t GreenOf(ColorRef color) { return static_cast<uint8_t>((color >> 8) & 0xFF); }
constexpr uint8_t BlueOf(ColorRef color) { return static_cast<uint8_t>((color >> 16) & 0xFF); }

// The opaque Qt colour of a COLORREF (its top byte is ignored) and back.
QColor ToQColor(ColorRef color);
ColorRef ToColorRef(const QColor& color);
// The same colour as a 0xFFRRGGBB pixel value.
uint32_t ToArgbPixel(ColorRef color);

}  // namespace vellumora::render
