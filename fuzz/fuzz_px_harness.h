// The body shared by the image decoder harnesses: decode the input with small limits, and
// when that works, run the decoded image through the encoder and the transforms as well.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imagelib/ImageFormat.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"

namespace vellumora::imagelib {

inline int FuzzDecode(ImageFormat type, const uint8_t* data, size_t size) {
  // The first byte picks the frame of multi-frame formats.
  const int frame = size > 0 ? data[0] % 4 : 0;
  PxImage image(ImageFormat::kNone);
  image.Info().limits.max_pixels = uint64_t{1} << 18;
  image.Info().limits.max_bytes = uint64_t{4} << 20;
  image.Info().frame = frame;
  PxMemStream in(data, static_cast<int64_t>(size));
  if (!image.DecodeStream(&in, type) || !image.IsValid()) return 0;
  // Encoding and turning large pictures only slows the search down.
  if (uint64_t{static_cast<uint32_t>(image.Width())} * static_cast<uint32_t>(image.Height()) >
      (1 << 16)) {
    return 0;
  }
  PxMemStream out;
  if (image.EncodeStream(&out, image.Type())) {
    PxImage again(ImageFormat::kNone);
    PxMemStream back(out.Data(), out.Size());
    again.DecodeStream(&back, image.Type());
  }
  image.TurnLeft();
  image.MirrorColumns();
  image.Invert();
  return 0;
}

}  // namespace vellumora::imagelib
