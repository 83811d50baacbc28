#pragma once

#include <cstdint>

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxStream;
struct PxPngJob;

// PNG through libpng 1.6: reading with the library's transformations (transparency over a
// background, 16-bit samples scaled to 8, alpha into the alpha plane), writing palette, RGB or
// RGBA images.
class PxImagePNG : public PxImage {
 public:
  explicit PxImagePNG(ImageFormat type = ImageFormat::kPng) : PxImage(type) {}

  bool Decode(PxStream* stream);
  bool Encode(PxStream* stream);

 private:
  // These hold the libpng calls and their setjmp; see the .cpp for why they stay apart.
  // Makes libpng's structures, runs the frame and destroys them.
  bool RunJob(PxPngJob* job, bool (PxImagePNG::*frame)(PxPngJob*));
  bool DecodeFrame(PxPngJob* job);
  bool EncodeFrame(PxPngJob* job);
  void SetUpTransformations(PxPngJob* job);
  void ReadRows(PxPngJob* job, int passes);
  void ReadTransparency(PxPngJob* job);
  void WritePalette(PxPngJob* job);
  void WriteRows(PxPngJob* job);
};

}  // namespace vellumora::imagelib
