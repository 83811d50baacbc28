#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Copies 3-byte pixels exchanging their first and third bytes (blue, green, red to red, green,
// blue and back); `in` and `out` do not overlap.
inline void CopySwappingRedBlue(const uint8_t* __restrict in, uint8_t* __restrict out,
                                size_t pixels) {
  size_t x = 0;
  for (; x + 4 <= pixels; x += 4) {  // four pixels at a time, which compilers do well
    uint8_t t[12];
    std::memcpy(t, in + 3 * x, 12);
    const uint8_t o[12] = {t[2], t[1], t[0], t[5],  t[4],  t[3],
                           t[8], t[7], t[6], t[11], t[10], t[9]};
    std::memcpy(out + 3 * x, o, 12);
  }
  for (; x < pixels; ++x) {
    out[3 * x] = in[3 * x + 2];
    out[3 * x + 1] = in[3 * x + 1];
    out[3 * x + 2] = in[3 * x];
  }
}

}  // namespace vellumora::imagelib
