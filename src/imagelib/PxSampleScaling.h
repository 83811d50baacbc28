#pragma once

#include <cstdint>

namespace vellumora::imagelib {

// A sample of `bits` bits (1 to 16) scaled to 0..255, rounded.
inline uint8_t ScaleSampleTo8(uint32_t value, int bits) {
  if (bits == 8) return static_cast<uint8_t>(value);
  const uint32_t top = (1u << bits) - 1;
  if (value > top) value = top;
  return static_cast<uint8_t>((value * 255u + top / 2) / top);
}

// Pixel i of a row of 2-bit pixels into nibble i of a row of 4-bit pixels (in and out apart).
inline void WidenTwoBitPixels(const uint8_t* in, uint8_t* out, uint32_t width) {
  for (uint32_t i = 0; i < width; ++i) {
    const auto v = static_cast<uint8_t>((in[i / 4] >> (6 - 2 * (i % 4))) & 3);
    uint8_t& byte = out[i / 2];
    byte = (i % 2) == 0 ? static_cast<uint8_t>((byte & 0x0F) | (v << 4))
                        : static_cast<uint8_t>((byte & 0xF0) | v);
  }
}

}  // namespace vellumora::imagelib
