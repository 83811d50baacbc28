#pragma once

#include <cstdint>

#include "model/FormatTextBlock.h"
#include "render/dc/Dc.h"
#include "render/layout/TextBlock.h"

namespace vellumora::render {

// A label's measured text with the label's top-left corner at (x, y): every line at its left
// offset, the first at the block's top, each next one a line height further down (minus with
// the y axis up). Font, colour and background mode are those SelectLabelGdi put on the device
// context.
void DrawTextBlock(Dc& dc, int32_t x, int32_t y, const TextBlock& block, bool y_up);

// A Format label's text with the label's top-left corner at (x, y): one row per line, each
// cell that has text at its place in the row, the rows a line height apart (downwards, which is
// minus with the y axis up). Font, colour and background mode are those SelectLabelGdi put on
// the device context.
void DrawFormatTextBlock(Dc& dc, int32_t x, int32_t y, const model::FormatTextBlock& block,
                         bool y_up);

}  // namespace vellumora::render
