#pragma once

#include <QImage>

#include "render/dc/Dc.h"
#include "render/dc/ImageDc.h"

namespace vellumora::controls {

// An off-screen bitmap with a device context drawing into it, made to match a target device
// (its resolution): the preview draws a whole sheet here, then copies the picture to the
// window. The bitmap starts white; a size of zero or less gives an empty bitmap on which every
// drawing call fails.
class MemDC {
 public:
  MemDC(const render::Dc& target, int width, int height);
  MemDC(const MemDC&) = delete;
  MemDC& operator=(const MemDC&) = delete;

  render::Dc& Dc() { return dc_; }
  const QImage& Image() const { return image_; }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

 private:
  static QImage Blank(int width, int height);

  QImage image_;  // before the context, which draws into it
  render::ImageDc dc_;
};

}  // namespace vellumora::controls
