#pragma once

#include <cstdint>

namespace vellumora::imagelib {

// The 40-byte Windows bitmap-information header, read and written field by field.
struct PxBitmapInfoHeader {
  static constexpr uint32_t kSize = 40;

  uint32_t size = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 0;
  uint16_t bit_count = 0;
  uint32_t compression = 0;
  uint32_t size_image = 0;
  int32_t x_pels_per_meter = 0;
  int32_t y_pels_per_meter = 0;
  uint32_t clr_used = 0;
  uint32_t clr_important = 0;

  void Store(uint8_t* out) const;  // 40 bytes, little-endian
  static PxBitmapInfoHeader Load(const uint8_t* in);
};

}  // namespace vellumora::imagelib
