#pragma once

#include <cstddef>
#include <cstdint>

#include "imagelib/PxLimits.h"

namespace vellumora::imagelib {

class PxStream;

// What a JPEG-2000 code stream's SIZ marker says about the picture.
struct PxJpeg2000Size {
  uint32_t width = 0;  // of the image area, at full resolution
  uint32_t height = 0;
  uint64_t tiles = 0;
  uint32_t components = 0;
  uint32_t max_precision = 0;
};

// OpenJPEG sets up every tile of the picture while it reads the main header, some ten
// kilobytes each, so a hundred bytes of SIZ marker can cost it gigabytes before its header
// call returns. The sizes are read here first and refused against the image's limits.
class PxJpeg2000Header {
 public:
  // The SIZ marker at the start of a code stream (SOC, then SIZ); false when the bytes are not
  // one or are cut short.
  static bool ParseCodeStream(const uint8_t* bytes, size_t n, PxJpeg2000Size* size);
  // Raises the decoder's failure text when the picture, its tiles or its components exceed
  // what the limits allow.
  static void CheckSize(const PxJpeg2000Size& size, const PxLimits& limits);
  // Finds the code stream (a JP2 file's jp2c box, or the stream itself), checks its SIZ marker
  // and puts the stream back where it was.
  static void Check(PxStream* stream, bool jp2, const PxLimits& limits);
};

}  // namespace vellumora::imagelib
