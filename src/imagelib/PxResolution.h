#pragma once

#include <cstdint>

namespace vellumora::imagelib {

// No device comes near this, and it keeps the header's pixels per metre inside 32 bits.
inline constexpr int32_t kMaxDpi = 1000000;

// A resolution read from a file (any real number) as whole dots per inch, truncated and
// clamped to 0 .. kMaxDpi; NaN gives 0.
inline int32_t ClampDpi(double dpi) {
  if (!(dpi > 0)) return 0;
  return dpi >= kMaxDpi ? kMaxDpi : static_cast<int32_t>(dpi);
}

}  // namespace vellumora::imagelib
