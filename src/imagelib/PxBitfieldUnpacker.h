#pragma once

#include <cstdint>

namespace vellumora::imagelib {

// Turns rows of 16- or 32-bit pixels with colour bit fields into 24-bit rows (blue, green, red).
// Each mask must be one contiguous run of at most 8 bits (or 0, which gives 0); for 32 bits,
// three zero masks mean blue, green, red in bytes 0, 1, 2.
class PxBitfieldUnpacker {
 public:
  PxBitfieldUnpacker(uint32_t red_mask, uint32_t green_mask, uint32_t blue_mask, int bits);

  bool valid() const { return valid_; }
  // Bytes of one source row of `width` pixels, padded to 4 bytes.
  static uint64_t SourceRowBytes(uint64_t width, int bits);
  // Converts `width` pixels; `out` may be `in` for 16 bits, as pixels are taken right to left.
  void Row(const uint8_t* in, uint8_t* out, int64_t width) const;

 private:
  struct Field {
    uint32_t mask = 0;
    int shift = 0;
    int width = 0;
    uint8_t From(uint32_t word) const {
      if (width == 0) return 0;
      return static_cast<uint8_t>(((word & mask) >> shift) << (8 - width));
    }
  };
  static bool Describe(uint32_t mask, Field* field);

  Field red_, green_, blue_;
  int bits_;
  bool plain_;
  bool valid_;
};

}  // namespace vellumora::imagelib
