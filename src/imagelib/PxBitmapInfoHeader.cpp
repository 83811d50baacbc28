/*
 * Copies the 40-byte bitmap header to and from little-endian bytes; Store and Load use the same
 * offsets, so a stored header loads back with the same field values, and Load reads all 40 bytes
 * from `in` without a size check.
 */
#include "imagelib/PxBitmapInfoHeader.h"

#include "imagelib/PxBytes.h"

namespace vellumora::imagelib {

void PxBitmapInfoHeader::Store(uint8_t* out) const {
  StoreU32(out + 0, size);
  // Signed fields go through unsigned casts, which keep their two's-complement bits. A negative
  // height therefore comes back unchanged through LoadI32.
  StoreU32(out + 4, static_cast<uint32_t>(width));
  StoreU32(out + 8, static_cast<uint32_t>(height));
  StoreU16(out + 12, planes);
  StoreU16(out + 14, bit_count);
  StoreU32(out + 16, compression);
  StoreU32(out + 20, size_image);
  StoreU32(out + 24, static_cast<uint32_t>(x_pels_per_meter));
  StoreU32(out + 28, static_cast<uint32_t>(y_pels_per_meter));
  StoreU32(out + 32, clr_used);
  StoreU32(out + 36, clr_important);
}

PxBitmapInfoHeader PxBitmapInfoHeader::Load(const uint8_t* in) {
  PxBitmapInfoHeader h;
  h.size = LoadU32(in + 0);
  h.width = LoadI32(in + 4);
  h.height = LoadI32(in + 8);
  h.planes = LoadU16(in + 12);
  h.bit_count = LoadU16(in + 14);
  h.compression = LoadU32(in + 16);
  h.size_image = LoadU32(in + 20);
  h.x_pels_per_meter = LoadI32(in + 24);
  h.y_pels_per_meter = LoadI32(in + 28);
  h.clr_used = LoadU32(in + 32);
  h.clr_important = LoadU32(in + 36);
  return h;
}

}  // namespace vellumora::imagelib
