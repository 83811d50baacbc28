#pragma once

#include "imagelib/PxComponentImage.h"

namespace vellumora::imagelib {

class PxImage;
class PxStream;

// Sun raster files: types 0 to 3 (old, standard, run-length encoded, RGB order), depths 1, 8,
// 24 and 32, with or without a colour map.
class PxSunRasterCodec {
 public:
  static bool Recognise(const uint8_t* head, size_t n);
  static void Read(PxStream* stream, const PxLimits& limits, PxComponentImage* image);
  // A standard file: 8-bit grey without a map, or 24-bit blue, green, red.
  static bool Write(PxStream* stream, const PxImage& image, bool grey);
};

}  // namespace vellumora::imagelib
