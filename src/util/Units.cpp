/*
 * Converts millimetres to integer hundredths of an inch and back, clamps and rounds doubles into
 * int32, and turns colours into six-digit hex text and back. FormatDoubleC holds a ThreadCLocale
 * while it formats, so the decimal point is always "."; FormatPadded pads what FormatDoubleC
 * returns.
 */
#include "util/Units.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vellumora::util {
namespace {

// Switches this thread to the C locale for the lifetime of the object, so printf-style
// formatting writes "." whatever locale the user runs under.
class ThreadCLocale {
 public:
  ThreadCLocale() {
    c_locale_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (c_locale_ != static_cast<locale_t>(0)) previous_ = uselocale(c_locale_);
  }
  ~ThreadCLocale() {
    if (c_locale_ != static_cast<locale_t>(0)) {
      // The old locale is put back before the C locale is freed, so the thread is never left using
      // a freed locale.
      uselocale(previous_);
      freelocale(c_locale_);
    }
  }
  ThreadCLocale(const ThreadCLocale&) = delete;
  ThreadCLocale& operator=(const ThreadCLocale&) = delete;

 private:
  locale_t c_locale_;
  locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace

int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  // The bounds are checked before the cast because converting an out-of-range double to int32 is
  // undefined behaviour.
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t MmToHundredthsInch(double mm) {
  // Evaluated left to right in doubles, without contraction: the edges (25.4 -> 100) depend
  // on it.
  double value = mm * 100.0 * 0.03937007874015748;
  return TruncateToInt32(value);
}

double HundredthsInchToMm(double value) { return value * 25.4 * 0.01; }

int32_t RoundHalfUp(double x) {
  int32_t whole = TruncateToInt32(x);
  // The bound check keeps whole + 1 from overflowing: 3e9 truncates to 2147483647, with a fraction
  // far above 0.5, and stays there.
  if (x > 0 && x - static_cast<double>(whole) > 0.5 &&
      whole < std::numeric_limits<int32_t>::max()) {
    return whole + 1;
  }
  return whole;
}

std::string ColorToHex(ColorRef color) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", ColorRefRed(color), ColorRefGreen(color),
                ColorRefBlue(color));
  return text;
}

ColorRef HexToColor(std::string_view text) {
  // The copy is needed because strtoul needs a terminated string. "FF8000" gives red 0xFF, green
  // 0x80 and blue 0; the casts drop any bits above the low 24.
  std::string copy(text);
  unsigned long value = std::strtoul(copy.c_str(), nullptr, 16);
  return MakeColorRef(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                      static_cast<uint8_t>(value));
}

std::string FormatDoubleC(const char* format, double value) {
  ThreadCLocale c_locale;
  char text[512];
  int length = std::snprintf(text, sizeof text, format, value);
  if (length < 0) return std::string();
  if (static_cast<size_t>(length) < sizeof text) return std::string(text, length);
  // Output of 512 characters or more is formatted a second time, into a buffer of the counted
  // length plus the terminator, which resize then drops.
  std::string big(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(big.data(), big.size(), format, value);
  big.resize(static_cast<size_t>(length));
  return big;
}

std::string FormatPadded(double value, const char* format, int width) {
  std::string number = FormatDoubleC(format, value);
  char width_format[32];
  // Width 7 gives "%7s", which turns "3.14" into "   3.14"; width -7 gives "%-7s", which pads on
  // the right.
  std::snprintf(width_format, sizeof width_format, "%%%ds", width);
  int length = std::snprintf(nullptr, 0, width_format, number.c_str());
  if (length < 0) return number;
  std::string padded(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(padded.data(), padded.size(), width_format, number.c_str());
  padded.resize(static_cast<size_t>(length));
  return padded;
}

bool IsBlankText(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

}  // namespace vellumora::util
