/*
 * Creates a white off-screen image and an ImageDc that draws into it at the target device's
 * resolution.
 */
#include "controls/MemDC.h"

namespace vellumora::controls {

QImage MemDC::Blank(int width, int height) {
  // A zero or negative size gives a null image.
  if (width <= 0 || height <= 0) return QImage();
  QImage image(width, height, QImage::Format_RGB32);
  // An image that could not be allocated is null and is left unfilled.
  if (!image.isNull()) image.fill(Qt::white);
  return image;
}

MemDC::MemDC(const render::Dc& target, int width, int height)
    : image_(Blank(width, height)),
      dc_(&image_, target.Caps().log_pixels_x, target.Caps().log_pixels_y) {}

}  // namespace vellumora::controls
