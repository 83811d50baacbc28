// Palette, pixel, alpha-plane and selection access of PxImage.
#include <cstdlib>
#include <cstring>

#include "imagelib/PxBitfieldUnpacker.h"
#include "imagelib/PxImage.h"

namespace vellumora::imagelib {
// The palette, clr_used entries of 4 bytes each, sits right after the info header in block_.
// Images without one get null, and the palette calls below then do nothing or return a default.
PxRgbQuad* PxImage::PaletteData() const {
  if (block_ == nullptr || header_.clr_used == 0) return nullptr;
  return reinterpret_cast<PxRgbQuad*>(block_ + PxBitmapInfoHeader::kSize);
}

// An index out of range returns an all-zero entry.
PxRgbQuad PxImage::PaletteEntry(int64_t index) const {
  const PxRgbQuad* palette = PaletteData();
  if (palette == nullptr || index < 0 || index >= header_.clr_used) return PxRgbQuad{};
  return palette[index];
}

bool PxImage::PaletteEntryRGB(int64_t index, uint8_t* red, uint8_t* green, uint8_t* blue) const {
  const PxRgbQuad* palette = PaletteData();
  if (palette == nullptr || index < 0 || index >= header_.clr_used) return false;
  *red = palette[index].red;
  *green = palette[index].green;
  *blue = palette[index].blue;
  return true;
}

// PxRgbQuad stores blue, green, red, reserved, so the arguments are reordered here.
void PxImage::SetPaletteEntry(int64_t index, uint8_t red, uint8_t green, uint8_t blue,
                              uint8_t reserved) {
  SetPaletteEntry(index, PxRgbQuad{blue, green, red, reserved});
}

void PxImage::SetPaletteEntry(int64_t index, const PxRgbQuad& entry) {
  PxRgbQuad* palette = PaletteData();
  if (palette == nullptr || index < 0 || index >= header_.clr_used) return;
  palette[index] = entry;
  // Any palette change drops NearestIndex's one-colour cache.
  info_.cache_valid = false;
}

// entries must already be in the quad's blue, green, red order; at most clr_used of them are
// copied.
void PxImage::LoadPalette(const PxRgbQuad* entries, int64_t count) {
  PxRgbQuad* palette = PaletteData();
  if (palette == nullptr || entries == nullptr || count <= 0) return;
  const int64_t n = count < header_.clr_used ? count : header_.clr_used;
  std::memcpy(palette, entries, static_cast<size_t>(n) * 4);
  info_.cache_valid = false;
}

void PxImage::LoadPalette(const uint8_t* red, const uint8_t* green, const uint8_t* blue,
                          int64_t count) {
  PxRgbQuad* palette = PaletteData();
  if (palette == nullptr || red == nullptr) return;
  // A missing channel reuses the one before it, so red alone gives a grey palette.
  if (green == nullptr) green = red;
  if (blue == nullptr) blue = green;
  for (int64_t i = 0; i < count && i < header_.clr_used; ++i) {
    palette[i].blue = blue[i];
    palette[i].green = green[i];
    palette[i].red = red[i];
  }
  info_.cache_valid = false;
}

void PxImage::LoadPalette(const uint8_t* rgb_triples, int64_t count) {
  PxRgbQuad* palette = PaletteData();
  if (palette == nullptr || rgb_triples == nullptr) return;
  for (int64_t i = 0; i < count && i < header_.clr_used; ++i) {
    palette[i].red = rgb_triples[3 * i];
    palette[i].green = rgb_triples[3 * i + 1];
    palette[i].blue = rgb_triples[3 * i + 2];
  }
  info_.cache_valid = false;
}

// Even ramp from 0: 16 entries step by 17 up to 255 and 256 entries by 1, while 3 entries give 0,
// 127 and 254.
void PxImage::MakeGreyPalette() {
  PxRgbQuad* palette = PaletteData();
  if (palette == nullptr || header_.clr_used < 2) return;
  const uint32_t step = 255 / (header_.clr_used - 1);
  for (uint32_t i = 0; i < header_.clr_used; ++i) {
    const auto grey = static_cast<uint8_t>(i * step);
    palette[i].blue = palette[i].green = palette[i].red = grey;
  }
  info_.cache_valid = false;
}

// True only when entry i is exactly grey level i, so a 16-entry ramp from MakeGreyPalette does not
// count.
bool PxImage::HasGreyRamp() const {
  const PxRgbQuad* palette = PaletteData();
  if (palette == nullptr) return false;
  for (uint32_t i = 0; i < header_.clr_used; ++i) {
    if (palette[i].blue != i || palette[i].green != i || palette[i].red != i) return false;
  }
  return true;
}

// Swaps two entries and rewrites each pixel holding either index, so the image looks the same
// under the new numbering.
void PxImage::ExchangeIndices(uint8_t a, uint8_t b) {
  PxRgbQuad* palette = PaletteData();
  if (palette == nullptr || a >= header_.clr_used || b >= header_.clr_used || a == b) return;
  std::swap(palette[a], palette[b]);
  for (int32_t y = 0; y < header_.height; ++y) {
    for (int32_t x = 0; x < header_.width; ++x) {
      const uint8_t index = IndexAt(x, y);
      if (index == a) {
        SetIndexAt(x, y, b);
      } else if (index == b) {
        SetIndexAt(x, y, a);
      }
    }
  }
  info_.cache_valid = false;
}

bool PxImage::PaletteHasAlpha() const {
  const PxRgbQuad* palette = PaletteData();
  if (palette == nullptr) return false;
  for (uint32_t i = 0; i < header_.clr_used; ++i) {
    if (palette[i].reserved != 0) return true;
  }
  return false;
}

// Outside the image, returns the transparent index if there is one, and otherwise the first byte
// of the pixel data.
uint8_t PxImage::IndexAt(int64_t x, int64_t y) const {
  if (block_ == nullptr || header_.clr_used == 0) return 0;
  if (!Contains(x, y)) {
    if (info_.background_index != -1) return static_cast<uint8_t>(info_.background_index);
    return pixels_[0];
  }
  const uint8_t* row = pixels_ + static_cast<size_t>(y) * effective_width_;
  // 4-bit pixels take the high nibble first, and 1-bit pixels the top bit first, so pixel 5 is bit
  // 2 of byte 0. Any depth other than 8 or 4 reads as 1-bit.
  switch (header_.bit_count) {
    case 8:
      return row[x];
    case 4:
      return (x & 1) == 0 ? static_cast<uint8_t>(row[x >> 1] >> 4)
                          : static_cast<uint8_t>(row[x >> 1] & 0x0F);
    default:
      return static_cast<uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1);
  }
}

// Only the pixel's own bits are written; neighbours that share the byte keep theirs. Positions out
// of range are ignored.
void PxImage::SetIndexAt(int64_t x, int64_t y, uint8_t index) {
  if (block_ == nullptr || header_.clr_used == 0 || !Contains(x, y)) return;
  uint8_t* row = pixels_ + static_cast<size_t>(y) * effective_width_;
  switch (header_.bit_count) {
    case 8:
      row[x] = index;
      break;
    case 4: {
      uint8_t& byte = row[x >> 1];
      if ((x & 1) == 0) {
        byte = static_cast<uint8_t>((byte & 0x0F) | ((index & 0x0F) << 4));
      } else {
        byte = static_cast<uint8_t>((byte & 0xF0) | (index & 0x0F));
      }
      break;
    }
    default: {
      const auto bit = static_cast<uint8_t>(0x80 >> (x & 7));
      uint8_t& byte = row[x >> 3];
      byte =
          (index & 1) != 0 ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
      break;
    }
  }
}

// Outside the image, returns the transparent index's colour (background_colour for 24-bit) when
// one is set, and otherwise the colour at 0, 0.
PxRgbQuad PxImage::ColourAt(int64_t x, int64_t y, bool with_alpha) const {
  if (block_ == nullptr) return info_.background_colour;
  if (!Contains(x, y)) {
    if (info_.background_index != -1) {
      return header_.bit_count < 24 ? PaletteEntry(info_.background_index)
                                    : info_.background_colour;
    }
    return ColourAt(0, 0, with_alpha);
  }
  PxRgbQuad colour;
  if (header_.clr_used != 0) {
    colour = PaletteEntry(IndexAt(x, y));
  } else {
    const uint8_t* pixel = pixels_ + static_cast<size_t>(y) * effective_width_ + x * 3;
    colour.blue = pixel[0];
    colour.green = pixel[1];
    colour.red = pixel[2];
    // 24-bit pixels have no stored alpha byte, so reserved comes from background_colour, replaced
    // by the alpha plane when with_alpha asks for it and a plane exists.
    colour.reserved = info_.background_colour.reserved;
  }
  if (with_alpha && alpha_ != nullptr) colour.reserved = AlphaAt(x, y);
  return colour;
}

void PxImage::SetColourAt(int64_t x, int64_t y, const PxRgbQuad& colour, bool with_alpha) {
  if (block_ == nullptr || !Contains(x, y)) return;
  if (header_.clr_used != 0) {
    // Palette images take the nearest entry, so a colour missing from the palette is approximated.
    SetIndexAt(x, y, NearestIndex(colour));
  } else {
    uint8_t* pixel = pixels_ + static_cast<size_t>(y) * effective_width_ + x * 3;
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
  }
  if (with_alpha) AlphaPut(x, y, colour.reserved);
}

void PxImage::SetColourAt(int64_t x, int64_t y, uint32_t colour_ref) {
  SetColourAt(x, y, ColourRefToQuad(colour_ref), false);
}

// Finds the entry closest by squared RGB distance, and the first minimum wins. Only the first
// clr_important entries are searched when that is set and below clr_used. The answer for the last
// colour asked is cached until the palette is edited.
uint8_t PxImage::NearestIndex(const PxRgbQuad& colour) {
  const PxRgbQuad* palette = PaletteData();
  if (palette == nullptr) return 0;
  if (info_.cache_valid && info_.last_colour == colour) return info_.last_index;
  info_.last_colour = colour;
  info_.cache_valid = true;
  const uint32_t n = header_.clr_important != 0 && header_.clr_important < header_.clr_used
                         ? header_.clr_important
                         : header_.clr_used;
  // This starts above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry
  // searched always becomes the best.
  int64_t best_distance = 200000;
  uint8_t best = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const int dr = palette[i].red - colour.red;
    const int dg = palette[i].green - colour.green;
    const int db = palette[i].blue - colour.blue;
    const int64_t distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<uint8_t>(i);
      if (distance == 0) break;
    }
  }
  info_.last_index = best;
  return best;
}

// Applies to true-colour images only. length is clipped to the padded row, and only whole triples
// are swapped: 15 bytes swap 5 pixels.
void PxImage::SwapRedBlue(uint8_t* row, uint32_t length) const {
  if (block_ == nullptr || header_.clr_used != 0 || row == nullptr) return;
  const uint32_t n = length < effective_width_ ? length : effective_width_;
  for (uint32_t i = 0; i + 2 < n; i += 3) std::swap(row[i], row[i + 2]);
}

bool PxImage::UnpackBitfields(const uint8_t* source, uint32_t red_mask, uint32_t green_mask,
                              uint32_t blue_mask, int bits) {
  if (block_ == nullptr || header_.bit_count != 24 || source == nullptr) return false;
  const PxBitfieldUnpacker unpacker(red_mask, green_mask, blue_mask, bits);
  if (!unpacker.valid()) return false;
  const uint64_t source_row = PxBitfieldUnpacker::SourceRowBytes(header_.width, bits);
  // Last row first, so the source may be the pixel rows themselves.
  for (int32_t y = header_.height - 1; y >= 0; --y) {
    unpacker.Row(source + static_cast<size_t>(y) * source_row, RowPointer(y), header_.width);
  }
  return true;
}

// One byte per pixel, width * height, with no row padding, the layout that alpha indexing uses.
// The caller frees it with free.
uint8_t* PxImage::NewPlane(uint8_t fill) const {
  if (block_ == nullptr) return nullptr;
  const size_t n = static_cast<size_t>(header_.width) * static_cast<size_t>(header_.height);
  auto* plane = static_cast<uint8_t*>(std::malloc(n));
  if (plane != nullptr) std::memset(plane, fill, n);
  return plane;
}

// A new plane starts opaque at 255. An image with ghost_ set never gets one here, and the free,
// flip and mirror calls leave its plane alone.
bool PxImage::AlphaMake() {
  if (alpha_ != nullptr) return true;
  if (ghost_ != nullptr) return false;
  alpha_ = NewPlane(255);
  // The failure is reported only when pixels exist; with none, NewPlane returns null without
  // trying to allocate.
  if (alpha_ == nullptr && block_ != nullptr) SetLastError(kNotEnoughMemory);
  return alpha_ != nullptr;
}

void PxImage::AlphaFree() {
  if (ghost_ != nullptr) return;
  std::free(alpha_);
  alpha_ = nullptr;
}

void PxImage::AlphaPut(int64_t x, int64_t y, uint8_t value) {
  if (alpha_ == nullptr || !Contains(x, y)) return;
  alpha_[static_cast<size_t>(y) * static_cast<size_t>(header_.width) + x] = value;
}

// A missing plane or a position outside the image reads as 0.
uint8_t PxImage::AlphaAt(int64_t x, int64_t y) const {
  if (alpha_ == nullptr || !Contains(x, y)) return 0;
  return alpha_[static_cast<size_t>(y) * static_cast<size_t>(header_.width) + x];
}

// The result is built in a new plane, so a failed allocation leaves the old one untouched. Row y
// moves to height - 1 - y.
bool PxImage::AlphaFlipRows() {
  if (alpha_ == nullptr || ghost_ != nullptr) return false;
  uint8_t* flipped = NewPlane(0);
  if (flipped == nullptr) return false;
  const auto width = static_cast<size_t>(header_.width);
  for (int32_t y = 0; y < header_.height; ++y) {
    std::memcpy(flipped + static_cast<size_t>(header_.height - 1 - y) * width,
                alpha_ + static_cast<size_t>(y) * width, width);
  }
  std::free(alpha_);
  alpha_ = flipped;
  return true;
}

// Built in a new plane the same way; within each row, column x moves to width - 1 - x.
bool PxImage::AlphaMirrorColumns() {
  if (alpha_ == nullptr || ghost_ != nullptr) return false;
  uint8_t* mirrored = NewPlane(0);
  if (mirrored == nullptr) return false;
  const auto width = static_cast<size_t>(header_.width);
  for (int32_t y = 0; y < header_.height; ++y) {
    const uint8_t* in = alpha_ + static_cast<size_t>(y) * width;
    uint8_t* out = mirrored + static_cast<size_t>(y) * width;
    for (size_t x = 0; x < width; ++x) out[width - 1 - x] = in[x];
  }
  std::free(alpha_);
  alpha_ = mirrored;
  return true;
}

// The mask is freed only when ghost_ is null, but the selection rectangle is reset either way.
void PxImage::ClearSelection() {
  if (ghost_ == nullptr) {
    std::free(selection_);
    selection_ = nullptr;
  }
  info_.selection = PxRect{header_.width, 0, 0, header_.height};
}

// With no mask, every pixel inside the image is selected; otherwise a non-zero mask byte selects
// the pixel.
bool PxImage::InSelection(int64_t x, int64_t y) const {
  if (!Contains(x, y)) return false;
  return selection_ == nullptr ||
         selection_[static_cast<size_t>(y) * static_cast<size_t>(header_.width) + x] != 0;
}

}  // namespace vellumora::imagelib
