#pragma once

#include <cstdint>
#include <string_view>

namespace vellumora::controls {

// Numbers typed into dialog fields, read the way the program always read them (leading blanks,
// an optional sign, then as many digits as form a number; the rest is ignored; no number at all
// reads as 0) but without the old wrap-arounds: a value beyond the type's range gives the
// nearest end of the range. The decimal point is always "." whatever the user's locale.

int32_t ParseIntText(std::string_view text);
// The same, held to the 16-bit range (70000 gives 32767, never 4464).
int16_t ParseShortText(std::string_view text);
// Decimal notation with an optional exponent. "inf", "nan" and hexadecimal forms are not
// numbers here (they read as 0); a magnitude beyond the double range gives the largest double
// of that sign.
double ParseDoubleText(std::string_view text);

}  // namespace vellumora::controls
