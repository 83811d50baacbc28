#pragma once

#include "imagelib/PxComponentImage.h"

namespace vellumora::imagelib {

class PxImage;
class PxStream;

// Netpbm's portable bitmap, grey map and pixmap (P1 to P6), samples up to 16 bits.
class PxPnmCodec {
 public:
  static bool Recognise(const uint8_t* head, size_t n);
  // Raises a failure on damaged data.
  static void Read(PxStream* stream, const PxLimits& limits, PxComponentImage* image);
  // One grey component (the palette indices of a grey ramp) or red, green and blue.
  static bool Write(PxStream* stream, const PxImage& image, bool grey);
};

}  // namespace vellumora::imagelib
