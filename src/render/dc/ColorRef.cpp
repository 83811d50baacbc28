/*
 * Converts between the records' 0x00BBGGRR colour and Qt's colour types, always fully opaque; for
 * example 0x000000FF becomes QColor(255, 0, 0) and pixel 0xFFFF0000.
 */
#include "render/dc/ColorRef.h"

namespace vellumora::render {

QColor ToQColor(ColorRef color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

ColorRef ToColorRef(const QColor& color) {
  QColor rgb = color.toRgb();
  return MakeColorRef(static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()),
                      static_cast<uint8_t>(rgb.blue()));
}

uint32_t ToArgbPixel(ColorRef color) {
  return 0xFF000000u | static_cast<uint32_t>(RedOf(color)) << 16 |
         static_cast<uint32_t>(GreenOf(color)) << 8 | BlueOf(color);
}

}  // namespace vellumora::render
