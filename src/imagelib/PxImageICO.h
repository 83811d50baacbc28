#pragma once

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxStream;

// Icon and cursor files: reads the image the frame number selects, writes a one-image icon.
class PxImageICO : public PxImage {
 public:
  explicit PxImageICO(ImageFormat type = ImageFormat::kIco) : PxImage(type) {}

  bool Decode(PxStream* stream);
  bool Encode(PxStream* stream);

 private:
  bool DecodeImage(PxStream* stream, int64_t start, uint32_t offset);
  // Applies the AND mask (bottom-up rows, bit set = transparent).
  void ApplyMask(const uint8_t* mask, uint32_t mask_row, int file_bits);
  // True where the written AND mask marks the pixel transparent.
  bool MaskedAt(int32_t x, int32_t y, bool palette_alpha) const;
};

}  // namespace vellumora::imagelib
