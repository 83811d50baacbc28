#pragma once

#include <cstdint>

#include "model/FormatTextBlock.h"
#include "render/dc/Dc.h"

namespace vellumora::render {

// A Format label's text with the label's top-left corner at (x, y): one row per line, each
// cell that has text at its place in the row, the rows a line height apart (downwards, which is
// minus with the y axis up). Font, colour and background mode are those SelectLabelGdi put on
// the device context.
void DrawFormatTextBlock(Dc& dc, int32_t x, int32_t y, const model::FormatTextBlock& block,
                         bool y_up);

}  // namespace vellumora::render
