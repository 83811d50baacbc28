#pragma once

#include <cstdint>
#include <vector>

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxStream;

// Metafiles turned into 24-bit bitmaps: placeable Windows metafiles and enhanced metafiles,
// played by the library's own player over a background of the window colour (white). A
// metafile whose drawing runs out of its work budget is refused ("WMF too complex"), never
// handed on in part. Writing metafiles is refused.
class PxImageWMF : public PxImage {
 public:
  // The screen resolution the placeable header's units are turned into pixels with.
  static constexpr int32_t kScreenDpi = 96;
  // No side of the bitmap grows beyond this.
  static constexpr int32_t kMaxSide = 4000;

  explicit PxImageWMF(ImageFormat type = ImageFormat::kWmf) : PxImage(type) {}

  // Width and height 0 keep the metafile's own size; a non-zero value replaces that side.
  bool Decode(PxStream* stream, int32_t width = 0, int32_t height = 0);
  bool Encode(PxStream* stream);

  // The drawing's work budget and what the last decode spent of it (see PxRasterCanvas).
  uint64_t WorkBudget() const { return work_budget_; }
  uint64_t WorkSpent() const { return work_spent_; }

 private:
  struct Picture;  // what the header says

  bool DecodeBody(PxStream* stream, int32_t width, int32_t height);
  static bool ReadPlaceable(PxStream* stream, Picture* picture);
  static bool ReadEnhanced(PxStream* stream, Picture* picture);

  uint64_t work_budget_ = 0;
  uint64_t work_spent_ = 0;
};

}  // namespace vellumora::imagelib
