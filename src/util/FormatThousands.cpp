/*
 * Splits the number by integer division into millions, thousands and units, and prints from the
 * first non-zero group on, with lower groups padded to three digits: 1234567 gives 1, 234 and 567.
 */
#include "util/FormatThousands.h"

#include <cstdio>

namespace vellumora::util {

std::string FormatThousands(int64_t number) {
  const long long millions = number / 1000000;
  const long long thousands = number / 1000 - millions * 1000;
  const long long units = number % 1000;
  char text[64];
  if (millions != 0) {
    std::snprintf(text, sizeof text, "%lld,%03lld,%03lld", millions, thousands, units);
  } else if (thousands != 0) {
    std::snprintf(text, sizeof text, "%lld,%03lld", thousands, units);
  } else {
    std::snprintf(text, sizeof text, "%lld", units);
  }
  return text;
}

}  // namespace vellumora::util
