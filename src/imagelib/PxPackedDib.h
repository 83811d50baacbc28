#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

// A device-independent bitmap inside a metafile record: its information block (header,
// masks, colours) and its bits.
class PxPackedDib {
 public:
  // The bitmap, or null when the bytes do not make one. With `alpha` (for 32-bit bitmaps)
  // the fourth byte of each pixel, rows from the top.
  static std::shared_ptr<PxImage> Decode(const uint8_t* info, size_t info_size, const uint8_t* bits,
                                         size_t bits_size, const PxLimits& limits,
                                         std::vector<uint8_t>* alpha = nullptr);
  // Bytes of the information block at the start of a packed bitmap (header, masks and
  // colours), or 0 when the header is not one.
  static size_t InfoSize(const uint8_t* packed, size_t size);
  // The bitmap's height as its header gives it (negative for rows from the top), or 0.
  static int32_t StoredHeight(const uint8_t* info, size_t info_size);
  // The pixels the header says the bitmap has (width times height, whatever their signs), or 0.
  static uint64_t StoredPixels(const uint8_t* info, size_t info_size);
};

}  // namespace vellumora::imagelib
