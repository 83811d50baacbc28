#pragma once

#include <cstdint>
#include <span>

#include "model/Bkgnd.h"
#include "render/dc/Brush.h"
#include "util/BmpCheck.h"

namespace vellumora::render {

// The label's background brush: solid, hatched (the six hatch styles), a fixed pattern from
// the pattern folder with its black and white recoloured and optionally mirrored and flipped,
// or the user's pattern bitmap. False (and *brush untouched) when the background is not used,
// the hatch style is unknown, or the pattern file is missing or not a usable bitmap.
bool CreateBackgroundBrush(const model::Bkgnd& bkgnd, Brush* brush);

// The bits of a byte in reverse order (bit 0 becomes bit 7).
uint8_t ReverseBits(uint8_t value);

// In a checked BMP file of 1, 2, 4 or 8 bits per pixel, colour-table entries that are black
// take `fore` and those that are white take `back`. Both are decided from the table as it was,
// so a white foreground does not turn into the background too. Other depths are left alone.
void ReplacePatternColors(std::span<uint8_t> file, const util::BmpLayout& layout,
                          util::ColorRef fore, util::ColorRef back);

// Mirrors (each row's byte bit-reversed) and/or flips (rows 0-3 swapped with rows 7-4) a
// checked 1-bit 8 x 8 BMP file; any other bitmap is left alone.
void MirrorPattern8x8(std::span<uint8_t> file, const util::BmpLayout& layout, bool mirror,
                      bool flip);

}  // namespace vellumora::render
