#pragma once

#include <cstdint>
#include <optional>

#include "util/ColorRef.h"
#include "util/Dib.h"

namespace vellumora::util {

// The colour of one pixel of a bitmap, x from the left and y from the top whatever order the
// rows are stored in: the palette entry of a 1-, 4- or 8-bit pixel, the channels of a 16-bit
// pixel (5-5-5, or the file's bit-field masks), the blue, green and red bytes of a 24- or 32-bit
// pixel. None for a point outside the bitmap or an index beyond the colour table.
std::optional<ColorRef> PixelColorAt(const Dib& dib, int32_t x, int32_t y);

}  // namespace vellumora::util
