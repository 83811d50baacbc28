#pragma once

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxStream;

// Wireless bitmaps (type 0): one bit per pixel, 1 = white, sizes as multi-byte integers.
class PxImageWBMP : public PxImage {
 public:
  explicit PxImageWBMP(ImageFormat type = ImageFormat::kWbmp) : PxImage(type) {}

  bool Decode(PxStream* stream);
  bool Encode(PxStream* stream);

 private:
  bool DecodeBody(PxStream* stream);
};

}  // namespace vellumora::imagelib
