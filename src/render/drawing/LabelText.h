#pragma once

#include <cstdint>

#include "model/FormatTextBlock.h"
#include "render/dc/Dc.h"
#include "render/drawing/TextClipper.h"
#include "render/layout/TextBlock.h"
#include "util/Rect.h"

namespace vellumora::render {

// A label's measured text in the label `label` (its rectangle: the label's top-left corner at
// (label.left, label.top), top below bottom with the y axis up): every line at its left offset,
// the first at the block's top, each next one a line height further down (minus with the y axis
// up). Font, colour and background mode are those SelectLabelGdi put on the device context.
// The label's rectangle clips the text; what it would throw away is not drawn (TextClipper).
// `lasting`: the block outlives the clipper unchanged.
void DrawTextBlock(Dc& dc, TextClipper& clipper, const util::Rect& label, const TextBlock& block,
                   bool y_up, bool lasting);

// A Format label's text in the label `label`, as above: one row per line, each cell that has
// text at its place in the row, the rows a line height apart. The grid's fixed texts are
// lasting; the generated ones are not.
void DrawFormatTextBlock(Dc& dc, TextClipper& clipper, const util::Rect& label,
                         const model::FormatTextBlock& block, bool y_up);

}  // namespace vellumora::render
