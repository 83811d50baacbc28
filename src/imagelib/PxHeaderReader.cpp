/*
 * Reads netpbm and PGX header tokens: white space and '#' comments (to the line end) are skipped,
 * and decimal numbers are read with a bound checked on every digit, so a long run of digits cannot
 * overflow.
 */
#include "imagelib/PxHeaderReader.h"

#include "imagelib/PxFailure.h"

namespace vellumora::imagelib {
namespace {

constexpr const char* kBad = "error: cannot load image data";

}  // namespace

int PxHeaderReader::NextWord(bool comments) {
  int c = Get();
  while (IsSpace(c) || (comments && c == '#')) {
    if (c == '#') {
      while (c >= 0 && c != '\n' && c != '\r') c = Get();
    }
    c = Get();
  }
  return c;
}

uint32_t PxHeaderReader::Number(uint32_t largest) {
  int c = NextWord(true);
  if (c < '0' || c > '9') Raise(kBad);
  uint64_t value = 0;
  while (c >= '0' && c <= '9') {
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > largest) Raise(kBad);
    c = Get();
  }
  // End of stream straight after the digits is accepted.
  if (c >= 0 && !IsSpace(c) && c != '#') Raise(kBad);
  return static_cast<uint32_t>(value);
}

}  // namespace vellumora::imagelib
