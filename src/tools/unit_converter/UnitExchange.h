#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vellumora::tools {

// The unit converter's arithmetic: one length between millimetres, inches and "pixel", a
// hundredth of an inch (the unit labels are laid out in).
enum UnitCode : int32_t { kUnitMm = 0, kUnitInch = 1, kUnitPixel = 2 };

// "mm", "inch" or "pixel" (any other code reads as mm, as the dialog shows it).
const char* UnitName(int32_t unit);

// The value converted, as the converter shows it: a pixel result as a whole number rounded half
// up ("%d"), any other with two decimals ("%.2f", C locale).
std::string ConvertUnits(double value, int32_t from, int32_t to);

// Reads the typed text (locale-free; not a number reads as 0) and converts it.
std::string ConvertUnitText(std::string_view text, int32_t from, int32_t to);

}  // namespace vellumora::tools
