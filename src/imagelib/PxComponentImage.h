#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imagelib/PxLimits.h"

namespace vellumora::imagelib {

// One component of a picture as the JPEG-2000 family stores it: a plane of samples of any
// precision, maybe signed, maybe smaller than the picture (sub-sampled).
struct PxComponentPlane {
  uint32_t width = 0;
  uint32_t height = 0;
  int precision = 8;
  bool is_signed = false;
  uint32_t max_value = 255;      // of an unsigned sample (a PNM maxval need not be 2^n - 1)
  std::vector<int32_t> samples;  // rows from the top

  int32_t At(uint32_t x, uint32_t y) const { return samples[size_t{y} * width + x]; }
  // The sample at (x, y) scaled from 0..max_value (signed samples moved up first) to 0..top.
  uint8_t Scaled(uint32_t x, uint32_t y, uint32_t top) const {
    int64_t v = At(x, y);
    if (is_signed) v += int64_t{1} << (precision - 1);
    if (v < 0) v = 0;
    if (v > max_value) v = max_value;
    if (max_value == top) return static_cast<uint8_t>(v);
    return static_cast<uint8_t>((v * top + max_value / 2) / max_value);
  }
};

struct PxComponentImage {
  std::vector<PxComponentPlane> planes;
};

class PxImage;

// Row y of an image (bottom-up numbering) as 8-bit samples: the palette indices of a grey
// image, or three colour samples a pixel, red first or (with `bgr`) blue first.
void ImageRowSamples(const PxImage& image, int32_t y, bool grey, bool bgr, uint8_t* out);

// Adds a plane of width x height samples of the given precision (1 to 16), or raises a failure
// when the whole picture would pass the limits.
PxComponentPlane& AddPlane(PxComponentImage* image, uint32_t width, uint32_t height, int precision,
                           bool is_signed, const PxLimits& limits);

}  // namespace vellumora::imagelib
