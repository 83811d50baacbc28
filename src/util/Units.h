#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/ColorRef.h"

namespace vellumora::util {

// Records hold millimetres; layout and drawing work in integer hundredths of an inch.

// Truncates toward zero into the int32 range; not a number gives 0.
int32_t TruncateToInt32(double value);

// mm x 100 x 0.03937007874015748, truncated toward zero (25.4 gives 100, -1 gives -3). A value
// that is not a number gives 0; one beyond the int32 range gives the nearest end.
int32_t MmToHundredthsInch(double mm);
// value x 25.4 x 0.01.
double HundredthsInchToMm(double value);
// The integer part plus 1 when the fraction is above one half (2.5 gives 2, 2.51 gives 3); a
// negative value is truncated toward zero. Not a number gives 0.
int32_t RoundHalfUp(double x);
constexpr int32_t MinInt(int32_t a, int32_t b) { return a < b ? a : b; }

// "RRGGBB" in upper-case hexadecimal.
std::string ColorToHex(ColorRef color);
// The inverse: the text read as hexadecimal 0xRRGGBB (what cannot be read counts as 0).
ColorRef HexToColor(std::string_view text);

// Formats one double with a printf format made for one double (such as "%.2f"), always in the
// C locale, then right-aligns it in a field of the given width.
std::string FormatPadded(double value, const char* format, int width);
// A printf format for one double, in the C locale whatever the user's locale.
std::string FormatDoubleC(const char* format, double value);

// True when the text is empty or holds only tabs, line feeds, carriage returns and spaces.
bool IsBlankText(std::string_view text);

}  // namespace vellumora::util
