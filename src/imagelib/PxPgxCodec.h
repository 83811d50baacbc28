#pragma once

#include "imagelib/PxComponentImage.h"

namespace vellumora::imagelib {

class PxImage;
class PxStream;

// PGX, the JPEG-2000 test format: one component, a text header ("PG ML + 8 w h") and raw
// samples of 1 or 2 bytes in either byte order, signed or not.
class PxPgxCodec {
 public:
  static bool Recognise(const uint8_t* head, size_t n);
  static void Read(PxStream* stream, const PxLimits& limits, PxComponentImage* image);
  // Writes the palette indices of a grey image as 8-bit unsigned samples.
  static bool Write(PxStream* stream, const PxImage& image);
};

}  // namespace vellumora::imagelib
