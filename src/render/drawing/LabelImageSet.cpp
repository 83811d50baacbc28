#include "render/drawing/LabelImageSet.h"

namespace vellumora::render {

LabelImageSet::LabelImageSet(std::span<const util::Dib, kCount> dibs,
                             std::span<const model::Image, kCount> images) {
  for (int i = 0; i < kCount; ++i) Set(i, dibs[i], images[i]);
}

const DeviceImage& LabelImageSet::At(int i) const {
  static const DeviceImage kNone;
  return i >= 0 && i < kCount ? images_[i] : kNone;
}

void LabelImageSet::Set(int i, const util::Dib& dib, const model::Image& image) {
  if (i < 0 || i >= kCount) return;
  images_[i] = dib.Empty() ? DeviceImage() : DeviceImage::FromDib(dib, TransparentColorsOf(image));
}

std::span<const util::ColorRef> TransparentColorsOf(const model::Image& image) {
  if (image.transparent == 0) return {};
  return std::span<const util::ColorRef>(image.transparent_colors,
                                         static_cast<size_t>(image.CountTransparentColors()));
}

}  // namespace vellumora::render
