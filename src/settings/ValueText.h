#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vellumora::settings {

// How values become text in the settings file and back. Always the C locale's rules, whatever
// locale the user runs under: a decimal comma would make the Windows program and every later
// read misread "210,000000".

// Reads like the C library's atoi: leading blanks, an optional sign, the decimal digits up to
// the first other character; no digits gives 0. Values beyond the range saturate (at more than
// 2^32 in magnitude), so callers can take the low bits or clamp as their format needs.
int64_t ParseLeadingInteger(std::string_view text);
// Reads like the C library's atof: leading blanks, then the longest number (sign, digits,
// decimal point, exponent, "inf", "nan"); nothing readable gives 0.
double ParseLeadingDouble(std::string_view text);

// "%d", "%u" and "%f" in the C locale.
std::string FormatInt(int32_t value);
std::string FormatUInt(uint32_t value);
std::string FormatDouble(double value);

// True when the text holds a carriage return or a line feed, which would split its line.
bool HasLineBreak(std::string_view text);

}  // namespace vellumora::settings
