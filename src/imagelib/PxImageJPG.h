#pragma once

#include <cstdint>

#include "imagelib/PxExifReader.h"
#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxJpegStreamManager;
class PxStream;
struct PxJpegJob;

// JPEG through libjpeg (the 6b interface). Decoding reads the EXIF block first for the
// resolution; the codec option bits below tune both directions.
class PxImageJPG : public PxImage {
 public:
  // Codec option bits.
  static constexpr int32_t kForceBaseline = 0x01;
  static constexpr int32_t kWriteGrey = 0x04;
  static constexpr int32_t kSmoothing = 0x40;
  static constexpr int32_t kReadGrey = 0x80;
  static constexpr int32_t kQuantise = 0x100;  // to `quality` colours
  static constexpr int32_t kDither = 0x200;
  static constexpr int32_t kOnePassQuantise = 0x400;
  static constexpr int32_t kNoFancyUpsampling = 0x800;

  explicit PxImageJPG(ImageFormat type = ImageFormat::kJpg) : PxImage(type) {}

  bool Decode(PxStream* stream);
  bool Encode(PxStream* stream);

  const PxExifInfo& Exif() const { return exif_; }
  // Smoothing factor 0 to 100, used by the encoder with kSmoothing.
  void SetSmoothing(int factor) { smoothing_ = factor < 0 ? 0 : factor > 100 ? 100 : factor; }
  // libjpeg's dither mode (0 none, 1 ordered, 2 Floyd-Steinberg), used with kDither.
  void SetDitherMode(int mode) { dither_mode_ = mode < 0 ? 0 : mode > 2 ? 2 : mode; }

 private:
  // These hold the libjpeg calls and their setjmp; see the .cpp for why they stay apart.
  bool DecodeFrame(PxJpegJob* job, PxJpegStreamManager* manager, bool have_exif);
  bool EncodeFrame(PxJpegJob* job, PxJpegStreamManager* manager, uint8_t* row, bool grey);
  void SetDecodedResolution(bool have_exif, int density_unit, int x_density, int y_density);

  PxExifInfo exif_;
  int smoothing_ = 0;
  int dither_mode_ = 2;
};

}  // namespace vellumora::imagelib
