#pragma once

#include <QColor>

#include "util/ColorRef.h"

namespace vellumora::platform {

// The one conversion between record colours (0x00BBGGRR) and Qt's.
inline QColor ToQColor(util::ColorRef color) {
  return QColor(util::ColorRefRed(color), util::ColorRefGreen(color), util::ColorRefBlue(color));
}

inline util::ColorRef FromQColor(const QColor& color) {
  QColor rgb = color.toRgb();
  return util::MakeColorRef(static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()),
                            static_cast<uint8_t>(rgb.blue()));
}

}  // namespace vellumora::platform
