/*
 * Converts font records between LOGFONT-like heights at a fixed 96 logical dpi and Qt point sizes.
 * A height of -12 gives 12 × 72 / 96 = 9 points, and 9 points gives back -lround(9 × 96 / 72) =
 * -12 with 90 tenths.
 */
#include "platform/FontChoiceConversion.h"

#include <algorithm>
#include <cmath>

namespace vellumora::platform {

double PointSizeOfChoice(const util::FontChoice& choice) {
  if (choice.height != 0) return std::abs(static_cast<double>(choice.height)) * 72.0 / kLogicalDpi;
  if (choice.point_size_tenths > 0) return choice.point_size_tenths / 10.0;
  return 9.0;
}

QFont FontChoiceToQFont(const util::FontChoice& choice) {
  QFont font(QString::fromStdString(choice.face));
  font.setPointSizeF(PointSizeOfChoice(choice));
  // A weight of 0 becomes Qt's Normal; any other weight is clamped into 100..900.
  int weight =
      choice.weight == 0 ? static_cast<int>(QFont::Normal) : std::clamp(choice.weight, 100, 900);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(choice.italic);
  font.setUnderline(choice.underline);
  font.setStrikeOut(choice.strike_out);
  return font;
}

util::FontChoice QFontToFontChoice(const QFont& font, util::ColorRef color) {
  util::FontChoice choice;
  // A font sized in pixels reports no positive point size, so its pixel size is converted at the
  // same 96 dpi instead.
  double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / kLogicalDpi;
  choice.face = font.family().toStdString();
  choice.height = -static_cast<int32_t>(std::lround(points * kLogicalDpi / 72.0));
  choice.point_size_tenths = static_cast<int32_t>(std::lround(points * 10.0));
  choice.weight = static_cast<int32_t>(font.weight());
  choice.italic = font.italic();
  choice.underline = font.underline();
  choice.strike_out = font.strikeOut();
  choice.color = color;
  return choice;
}

}  // namespace vellumora::platform
