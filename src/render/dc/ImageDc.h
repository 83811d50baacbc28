#pragma once

#include <QImage>
#include <QPainter>

#include "render/dc/PainterDc.h"

namespace vellumora::render {

// A device context that draws into an image (the preview's memory bitmap, thumbnails, tests).
// The image must outlive the context; drawing ends when the context goes.
class ImageDc final : public PainterDc {
 public:
  // The resolution (for MM_LOENGLISH) is the image's own.
  explicit ImageDc(QImage* image);
  ImageDc(QImage* image, int dpi_x, int dpi_y);
  ~ImageDc() override;

 private:
  QPainter painter_;
};

}  // namespace vellumora::render
