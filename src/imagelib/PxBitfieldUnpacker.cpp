/*
 * Converts 16- or 32-bit masked pixels to 24-bit blue, green, red rows. The constructor turns each
 * mask into a shift and a width with Describe, and it notes whether the plain 32-bit byte layout
 * applies. valid() reports whether every mask was usable. Row then widens each field to the top
 * bits of a byte.
 */
#include "imagelib/PxBitfieldUnpacker.h"

namespace vellumora::imagelib {

PxBitfieldUnpacker::PxBitfieldUnpacker(uint32_t red_mask, uint32_t green_mask, uint32_t blue_mask,
                                       int bits)
    : bits_(bits), plain_(bits == 32 && red_mask == 0 && green_mask == 0 && blue_mask == 0) {
  valid_ = (bits == 16 || bits == 32) && Describe(red_mask, &red_) &&
           Describe(green_mask, &green_) && Describe(blue_mask, &blue_);
  // In 16-bit data a mask bit above bit 15 could never be set, so such masks make the unpacker
  // invalid.
  if (bits == 16 && ((red_mask | green_mask | blue_mask) >> 16) != 0) valid_ = false;
}

// The shift is the count of trailing zero bits, and the width is the run of ones after them. For
// example, 0x7C00 gives shift 10 and width 5. Any bit left after the run means the mask is not
// contiguous.
bool PxBitfieldUnpacker::Describe(uint32_t mask, Field* field) {
  field->mask = mask;
  field->shift = 0;
  field->width = 0;
  if (mask == 0) return true;
  while ((mask & 1u) == 0) {
    mask >>= 1;
    ++field->shift;
  }
  while ((mask & 1u) != 0) {
    mask >>= 1;
    ++field->width;
  }
  // Widths over 8 are refused because From shifts the field left by 8 - width.
  return mask == 0 && field->width <= 8;
}

uint64_t PxBitfieldUnpacker::SourceRowBytes(uint64_t width, int bits) {
  // Two 16-bit pixels fill 4 bytes, rounding up, so a width of 3 needs 8 bytes. A 32-bit pixel
  // takes 4 bytes by itself.
  return bits == 16 ? ((width + 1) / 2) * 4 : width * 4;
}

void PxBitfieldUnpacker::Row(const uint8_t* in, uint8_t* out, int64_t width) const {
  // Going right to left, pixel x of a 16-bit row writes bytes 3x to 3x+2. Those bytes all lie past
  // 2x-1, the last input byte still unread, so in-place conversion works for 16 bits.
  for (int64_t x = width; x-- > 0;) {
    uint8_t b, g, r;
    if (plain_) {
      b = in[4 * x];
      g = in[4 * x + 1];
      r = in[4 * x + 2];
    } else {
      // Source words are little-endian.
      const uint32_t word = bits_ == 16 ? static_cast<uint32_t>(in[2 * x] | (in[2 * x + 1] << 8))
                                        : static_cast<uint32_t>(in[4 * x]) |
                                              (static_cast<uint32_t>(in[4 * x + 1]) << 8) |
                                              (static_cast<uint32_t>(in[4 * x + 2]) << 16) |
                                              (static_cast<uint32_t>(in[4 * x + 3]) << 24);
      b = blue_.From(word);
      g = green_.From(word);
      r = red_.From(word);
    }
    out[3 * x] = b;
    out[3 * x + 1] = g;
    out[3 * x + 2] = r;
  }
}

}  // namespace vellumora::imagelib
