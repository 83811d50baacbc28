#pragma once

#include <cstdint>

#include "model/Image.h"
#include "render/dc/Dc.h"
#include "render/dc/DeviceImage.h"
#include "util/Rect.h"

namespace vellumora::render {

// A source-rectangle length stored in millimetres taken back as bitmap pixels (one pixel
// stands for 0.01 inch), rounded to the nearest pixel so that a stored pixel count comes back
// whole.
int32_t SourceMmToPixels(double mm);

// Draws a label image into the rectangle (the label's, or its adjusted one; y up: top >
// bottom) by the Image record: placed at the print rectangle's top-left corner, and by its fit
// mode at actual size (clipped to the rectangle, never scaled), stretched into the print
// rectangle, or stretched over the rest of the rectangle. The source rectangle picks the part
// of the bitmap (the whole bitmap when it is empty). Transparent colours are those the image
// was built with (LabelImageSet). Nothing when the record is not used, the image is empty, or
// the print offset lies outside the rectangle.
void DrawLabelImage(Dc& dc, const DeviceImage& image, const util::Rect& rect,
                    const model::Image& record, bool y_up);

}  // namespace vellumora::render
