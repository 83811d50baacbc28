/*
 * Draws into a QImage through its own painter, which is begun in the constructor and detached and
 * ended in the destructor.
 */
#include "render/dc/ImageDc.h"

namespace vellumora::render {

ImageDc::ImageDc(QImage* image) : ImageDc(image, image->logicalDpiX(), image->logicalDpiY()) {}

ImageDc::ImageDc(QImage* image, int dpi_x, int dpi_y)
    : PainterDc(ImageDeviceCaps(image->width(), image->height(), dpi_x, dpi_y)) {
  if (painter_.begin(image)) SetPainter(&painter_);
}

ImageDc::~ImageDc() {
  SetPainter(nullptr);
  if (painter_.isActive()) painter_.end();
}

}  // namespace vellumora::render
