#pragma once

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxStream;
struct PxComponentImage;

// The JPEG-2000 family: JP2 files and code streams (through OpenJPEG), PGX, PNM and Sun
// raster. Decoding recognises the format from the data whatever type it is told; encoding
// writes the format of the type it is given.
class PxImageJAS : public PxImage {
 public:
  explicit PxImageJAS(ImageFormat type = ImageFormat::kNone) : PxImage(type) {}

  // `type` (kNone when detecting) becomes the image's type.
  bool Decode(PxStream* stream, ImageFormat type);
  bool Encode(PxStream* stream, ImageFormat type);

 private:
  bool DecodeBody(PxStream* stream);
  void ToColourImage(const PxComponentImage& components);
  void ToGreyFrame(const PxComponentImage& components);
};

}  // namespace vellumora::imagelib
