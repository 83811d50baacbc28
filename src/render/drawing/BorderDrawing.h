#pragma once

#include <cstdint>

#include "model/Border.h"
#include "render/dc/Dc.h"

namespace vellumora::render {

// Draws the Border's rings inside the rectangle (y up: top > bottom) with a solid pen of its
// thickness and colour and no fill. The rectangle is first moved in by half the pen so the
// stroke stays inside; ring i lies i x (thickness + gap) further in. Rings stop at the first
// one whose rectangle (or diamond) is empty. A user polygon is drawn once whatever the ring
// count. Nothing for an unused border, a thickness or ring count not above 0, or an unknown
// shape. The device context's pen and brush are put back afterwards.
void DrawBorder(Dc& dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                const model::Border& border, bool y_up);

// The border record of the false border: one rectangle ring of that thickness and colour.
model::Border FalseBorderRecord(int32_t thickness, ColorRef color);

}  // namespace vellumora::render
