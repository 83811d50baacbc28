#pragma once

#include "imagelib/PxComponentImage.h"

namespace vellumora::imagelib {

class PxImage;
class PxStream;

// JPEG-2000 files (JP2) and bare code streams through OpenJPEG, over a PxStream.
class PxJpeg2000Codec {
 public:
  enum class Kind { kJp2, kCodeStream };

  // The kind the first bytes announce, or false.
  static bool Recognise(const uint8_t* head, size_t n, Kind* kind);
  // Colour in YCC arrives as red, green and blue planes. Sizes are checked against the limits
  // before anything is decoded.
  static void Read(PxStream* stream, Kind kind, const PxLimits& limits, PxComponentImage* image);
  // One grey component (the palette indices of a grey ramp) or red, green and blue, 8 bits
  // each, at a compression ratio of 100 / quality (quality 100 is lossless). False when a write
  // fails; raises kNotEnoughMemory when memory runs out.
  static bool Write(PxStream* stream, Kind kind, const PxImage& image, bool grey, int quality);
};

}  // namespace vellumora::imagelib
