#pragma once

#include <cstdint>

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxByteReader;
class PxStream;
class PxStreamWriter;

// ZSoft PCX: run-length encoded planes of 1, 2, 4 or 8 bits.
class PxImagePCX : public PxImage {
 public:
  explicit PxImagePCX(ImageFormat type = ImageFormat::kPcx) : PxImage(type) {}

  bool Decode(PxStream* stream);
  bool Encode(PxStream* stream);

 private:
  struct Layout {
    int bits;  // per pixel and plane
    int planes;
    uint32_t bytes_per_line;  // per plane
  };

  bool DecodeBody(PxStream* stream);
  void StoreRow(const uint8_t* planes, const Layout& layout, int32_t y);
  // Stops at the first write that fails; the writer remembers it.
  void EncodeRows(PxStreamWriter& out, const Layout& layout) const;
};

}  // namespace vellumora::imagelib
