#include "util/DibPixels.h"

#include <bit>

#include "util/LittleEndian.h"

namespace vellumora::util {
namespace {

ColorRef FromRgb(uint32_t red, uint32_t green, uint32_t blue) {
  return ColorRef(red | (green << 8) | (blue << 16));
}

// One channel under its mask, spread to 0..255 (a 5-bit 31 becomes 255) as the drawing layer
// spreads it, so a picked colour matches the drawn one. A mask from a file need not be one run
// of bits: the channel is measured against the mask shifted down, never above it.
uint32_t MaskedChannel(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint64_t maximum = mask >> shift;
  const uint64_t channel = (value & mask) >> shift;
  return static_cast<uint32_t>((channel * 255 + maximum / 2) / maximum);
}

std::optional<ColorRef> PaletteColor(const Dib& dib, uint32_t index) {
  if (index >= static_cast<uint32_t>(dib.ColorTableEntries())) return std::nullopt;
  const uint8_t* entry = dib.ColorTable() + 4 * static_cast<size_t>(index);
  return FromRgb(entry[2], entry[1], entry[0]);
}

}  // namespace

std::optional<ColorRef> PixelColorAt(const Dib& dib, int32_t x, int32_t y) {
  if (dib.Empty() || x < 0 || y < 0 || x >= dib.Width() || y >= dib.AbsHeight())
    return std::nullopt;
  const int32_t line = dib.BottomUp() ? dib.AbsHeight() - 1 - y : y;
  const uint8_t* row = dib.StoredRow(line);
  const size_t column = static_cast<size_t>(x);
  switch (dib.BitCount()) {
    case 1:
      return PaletteColor(dib, (row[column / 8] >> (7 - column % 8)) & 1u);
    case 4:
      return PaletteColor(dib, (row[column / 2] >> (column % 2 == 0 ? 4 : 0)) & 0xFu);
    case 8:
      return PaletteColor(dib, row[column]);
    case 16: {
      const uint32_t value = LoadU16(row + 2 * column);
      const BmpLayout& layout = dib.Layout();
      const uint32_t red = layout.has_masks ? layout.masks[0] : 0x7C00u;
      const uint32_t green = layout.has_masks ? layout.masks[1] : 0x03E0u;
      const uint32_t blue = layout.has_masks ? layout.masks[2] : 0x001Fu;
      return FromRgb(MaskedChannel(value, red), MaskedChannel(value, green),
                     MaskedChannel(value, blue));
    }
    case 24: {
      const uint8_t* pixel = row + 3 * column;
      return FromRgb(pixel[2], pixel[1], pixel[0]);
    }
    case 32: {
      const BmpLayout& layout = dib.Layout();
      const uint32_t value = LoadU32(row + 4 * column);
      if (!layout.has_masks)
        return FromRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
      return FromRgb(MaskedChannel(value, layout.masks[0]), MaskedChannel(value, layout.masks[1]),
                     MaskedChannel(value, layout.masks[2]));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace vellumora::util
