/*
 * Bridges PxImage rows and component planes of the JPEG-2000 family. ImageRowSamples flattens one
 * image row into 8-bit samples for an encoder. AddPlane appends a zero-filled plane after checking
 * that the planes' combined pixels and bytes stay inside the limits.
 */
#include "imagelib/PxComponentImage.h"

#include <cstring>

#include "imagelib/PxFailure.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxSampleScaling.h"

namespace vellumora::imagelib {

void ImageRowSamples(const PxImage& image, int32_t y, bool grey, bool bgr, uint8_t* out) {
  const int32_t width = image.Width();
  if (grey) {
    for (int32_t x = 0; x < width; ++x) out[x] = image.IndexAt(x, y);
    return;
  }
  // Red goes to byte 0, or to byte 2 with bgr. Blue takes the other end and green stays in the
  // middle.
  const int red_at = bgr ? 2 : 0;
  // The memcpy for bgr shows that 24-bit rows are already stored blue first. Red-first output
  // needs the swap.
  if (image.BitsPerPixel() == 24) {
    if (bgr) {
      std::memcpy(out, image.RowPointer(y), static_cast<size_t>(width) * 3);
    } else {
      CopySwappingRedBlue(image.RowPointer(y), out, static_cast<size_t>(width));
    }
    return;
  }
  for (int32_t x = 0; x < width; ++x, out += 3) {
    const PxRgbQuad c = image.ColourAt(x, y);
    out[red_at] = c.red;
    out[1] = c.green;
    out[2 - red_at] = c.blue;
  }
}

PxComponentPlane& AddPlane(PxComponentImage* image, uint32_t width, uint32_t height, int precision,
                           bool is_signed, const PxLimits& limits) {
  if (width == 0 || height == 0 || precision < 1 || precision > 16) {
    Raise("error: cannot load image data");
  }
  uint64_t samples = 0;
  // The samples of planes already added are counted so that the limit covers the whole picture,
  // not just this plane.
  for (const PxComponentPlane& plane : image->planes) samples += plane.samples.size();
  const uint64_t pixels = uint64_t{width} * height;
  // Each sample is an int32_t, so a 1000 x 1000 plane adds 4,000,000 bytes to the total checked
  // against max_bytes.
  if (pixels > limits.max_pixels || (samples + pixels) * sizeof(int32_t) > limits.max_bytes) {
    Raise("PXIMAGE_MAX_MEMORY exceeded");
  }
  PxComponentPlane& plane = image->planes.emplace_back();
  plane.width = width;
  plane.height = height;
  plane.precision = precision;
  plane.is_signed = is_signed;
  // Capping precision at 16 keeps the shift in range. For example, precision 16 gives 65535 and
  // precision 8 gives 255.
  plane.max_value = (1u << precision) - 1;
  plane.samples.assign(static_cast<size_t>(pixels), 0);
  return plane;
}

}  // namespace vellumora::imagelib
