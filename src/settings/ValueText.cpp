#include "settings/ValueText.h"

#include <locale.h>
#include <stdlib.h>

#include "util/Units.h"

namespace vellumora::settings {
namespace {

// More than any 32-bit value in magnitude, far from overflowing the accumulator.
constexpr int64_t kSaturation = int64_t{1} << 40;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t SkipBlanks(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

}  // namespace

int64_t ParseLeadingInteger(std::string_view text) {
  size_t at = SkipBlanks(text);
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > kSaturation) value = kSaturation;
  }
  return negative ? -value : value;
}

double ParseLeadingDouble(std::string_view text) {
  // strtod_l with the C locale is atof's grammar (blanks, sign, hexadecimal, inf, nan, range
  // ends) without the user's decimal separator.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) return 0.0;
  std::string copy(text.substr(0, text.find('\0')));
  return strtod_l(copy.c_str(), nullptr, c_locale);
}

std::string FormatInt(int32_t value) { return std::to_string(value); }
std::string FormatUInt(uint32_t value) { return std::to_string(value); }
std::string FormatDouble(double value) { return util::FormatDoubleC("%f", value); }

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace vellumora::settings
