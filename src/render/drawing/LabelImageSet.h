#pragma once

#include <array>
#include <span>

#include "model/Image.h"
#include "render/dc/DeviceImage.h"
#include "util/Dib.h"

namespace vellumora::render {

// The four label images of one run (a print job, a preview, a close-up), each converted once
// from its loaded bitmap: with the Image record's transparent colours made transparent when
// the record asks for them. Every label then draws the same image object, so a PDF stores each
// picture once and no label pays for the conversion again.
class LabelImageSet {
 public:
  static constexpr int kCount = 4;

  LabelImageSet() = default;  // no images
  LabelImageSet(std::span<const util::Dib, kCount> dibs,
                std::span<const model::Image, kCount> images);

  // The image of slot i (0..3); an empty image for a slot without a bitmap or outside 0..3.
  const DeviceImage& At(int i) const;
  // Replaces one slot (a reloaded image).
  void Set(int i, const util::Dib& dib, const model::Image& image);

 private:
  std::array<DeviceImage, kCount> images_;
};

// The transparent colours an Image record asks for: its listed colours when the transparent
// flag is set, none otherwise.
std::span<const util::ColorRef> TransparentColorsOf(const model::Image& image);

}  // namespace vellumora::render
