#include "controls/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vellumora::controls {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text after leading blanks, with its sign taken off.
struct SignedText {
  bool negative = false;
  std::string_view rest;
};

SignedText SplitSign(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  SignedText split;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    split.negative = text[i] == '-';
    ++i;
  }
  split.rest = text.substr(i);
  return split;
}

}  // namespace

int32_t ParseIntText(std::string_view text) {
  SignedText split = SplitSign(text);
  // Accumulate in 64 bits and stop growing once past the 32-bit range, so any length of digits
  // saturates instead of wrapping.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (char c : split.rest) {
    if (!IsDigit(c)) break;
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (c - '0');
  }
  int64_t value = split.negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int16_t ParseShortText(std::string_view text) {
  int32_t value = ParseIntText(text);
  if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(value);
}

double ParseDoubleText(std::string_view text) {
  SignedText split = SplitSign(text);
  std::string_view rest = split.rest;
  // Only decimal notation: a digit, or a point followed by a digit, must start the number.
  bool starts_number = !rest.empty() && (IsDigit(rest[0]) ||
                                         (rest[0] == '.' && rest.size() > 1 && IsDigit(rest[1])));
  if (!starts_number) return 0.0;
  double value = 0.0;
  std::from_chars_result result =
      std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small in magnitude: tell the two apart by the exponent's direction.
    // from_chars leaves the value alone here, so parse the mantissa's leading digits instead.
    bool tiny = false;
    for (const char* p = rest.data(); p < result.ptr; ++p) {
      if (*p == 'e' || *p == 'E') {
        tiny = p + 1 < result.ptr && p[1] == '-';
        break;
      }
    }
    value = tiny ? 0.0 : std::numeric_limits<double>::max();
  } else if (result.ec != std::errc()) {
    return 0.0;
  }
  return split.negative ? -value : value;
}

}  // namespace vellumora::controls
