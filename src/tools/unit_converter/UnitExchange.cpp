#include "tools/unit_converter/UnitExchange.h"

#include <cmath>

#include "controls/NumberText.h"
#include "util/Units.h"

namespace vellumora::tools {

const char* UnitName(int32_t unit) {
  switch (unit) {
    case kUnitInch:
      return "inch";
    case kUnitPixel:
      return "pixel";
    default:
      return "mm";
  }
}

std::string ConvertUnits(double value, int32_t from, int32_t to) {
  // Evaluated step by step in doubles: 25.4 mm must come out as 1.00 inch and 0.005 inch as one
  // pixel.
  double mm = value;
  if (from == kUnitInch) mm = value * 25.4;
  if (from == kUnitPixel) mm = value * 0.254;
  double result = mm;
  if (to == kUnitInch) result = mm * 0.03937007874015748;
  if (to == kUnitPixel) result = mm * 3.937007874015748;
  if (to == kUnitPixel) return std::to_string(util::TruncateToInt32(std::floor(result + 0.5)));
  return util::FormatDoubleC("%.2f", result);
}

std::string ConvertUnitText(std::string_view text, int32_t from, int32_t to) {
  return ConvertUnits(controls::ParseDoubleText(text), from, to);
}

}  // namespace vellumora::tools
