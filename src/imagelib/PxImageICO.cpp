/*
 * Reads one image from an icon or cursor file and writes a single-image icon. Decode reads the
 * directory, finds the chosen frame's entry and hands its data offset to DecodeImage. DecodeImage
 * reads the bitmap header, palette, colour rows and then the AND mask, which ApplyMask turns into
 * an alpha plane, a transparent palette index or a transparent colour. Encode goes the other way:
 * it writes the directory, the header with doubled height and the pixels, then builds the mask row
 * by row from MaskedAt. Rows are bottom-up throughout, so image row y and mask row y always match.
 */
#include "imagelib/PxImageICO.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imagelib/PxBytes.h"
#include "imagelib/PxStream.h"
#include "imagelib/PxStreamWriter.h"

namespace vellumora::imagelib {
namespace {

// Each mask row holds one bit per pixel, padded to a multiple of four bytes: width 20 gives ((20 +
// 31) / 32) * 4 = 4 bytes, width 33 gives 8.
uint32_t MaskRowBytes(int64_t width) { return static_cast<uint32_t>(((width + 31) / 32) * 4); }

}  // namespace

bool PxImageICO::Decode(PxStream* stream) {
  if (stream == nullptr) return false;
  // Offsets in the directory count from the icon's first byte, not from the stream's, so the start
  // is kept.
  const int64_t start = stream->Tell();
  uint8_t directory[6];
  if (!ReadExact(stream, directory, sizeof directory)) return false;
  const uint16_t reserved = LoadU16(directory);
  const uint16_t kind = LoadU16(directory + 2);
  const uint16_t count = LoadU16(directory + 4);
  // Kind 1 is an icon and kind 2 a cursor; any other value, or a nonzero reserved word, rejects
  // the stream.
  if (reserved != 0 || (kind != 1 && kind != 2)) return false;
  info_.frame_count = count;
  const int32_t frame = info_.frame;
  if (frame < 0 || frame >= count) return false;
  uint8_t entry[16];
  // The six-byte directory header is followed by one 16-byte entry per image, so frame 2 sits at
  // start + 38.
  if (!stream->Seek(start + 6 + int64_t{16} * frame, kSeekSet) ||
      !ReadExact(stream, entry, sizeof entry)) {
    return false;
  }
  // Only the entry's data offset is used; the sizes and colour count come from the bitmap header
  // instead.
  const uint32_t offset = LoadU32(entry + 12);
  // DecodeImage reports its errors with Raise, so it runs inside Guarded.
  return Guarded([&] { return DecodeImage(stream, start, offset); });
}

bool PxImageICO::DecodeImage(PxStream* stream, int64_t start, uint32_t offset) {
  uint8_t bytes[PxBitmapInfoHeader::kSize];
  if (!stream->Seek(start + offset, kSeekSet) || !ReadExact(stream, bytes, sizeof bytes)) {
    Raise("Error reading icon");
  }
  const PxBitmapInfoHeader h = PxBitmapInfoHeader::Load(bytes);
  // Images stored as PNG, and headers of other sizes, are not bitmaps this codec reads.
  if (h.size != PxBitmapInfoHeader::kSize) Raise("Icon image format not supported");
  const int file_bits = h.bit_count;
  if (file_bits != 1 && file_bits != 4 && file_bits != 8 && file_bits != 24 && file_bits != 32) {
    Raise("Icon image format not supported");
  }
  // The directory's one-byte sizes cannot say 256; the bitmap's own header tells the truth,
  // its height counting the colour rows and the mask rows.
  const int32_t width = h.width;
  // A header height of 64 means 32 colour rows followed by 32 mask rows.
  const int32_t height = h.height / 2;
  if (width <= 0 || height <= 0) Raise("Error reading icon");
  // An escape of -1 asks only for the dimensions, which are stored without creating the image.
  if (info_.escape == -1) {
    header_.width = width;
    header_.height = height;
    SetLastError("output dimensions returned");
    return true;
  }
  CreateOrRaise(width, height, file_bits, ImageFormat::kIco);
  if (info_.escape != 0) Raise("Cancelled");

  if (file_bits <= 8) {
    // A colour count of zero in the header means the full 2^bits palette, 16 for 4-bit data.
    uint32_t entries = h.clr_used != 0 ? h.clr_used : (1u << file_bits);
    // The file's palette must fit the one the created image holds.
    if (entries > header_.clr_used) Raise("Error reading icon");
    PxRgbQuad* palette = PaletteData();
    for (uint32_t i = 0; i < entries; ++i) {
      uint8_t entry[4];
      if (!ReadExact(stream, entry, 4)) Raise("Error reading icon");
      // Entries are stored four bytes each; the fourth is cleared rather than copied.
      palette[i] = PxRgbQuad{entry[0], entry[1], entry[2], 0};
    }
  }

  if (file_bits == 32) {
    AlphaMakeOrRaise();
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    for (int32_t y = 0; y < height; ++y) {
      // A 32-bit row is blue, green, red, alpha per pixel; the three colour bytes go to the image
      // row and the fourth to the alpha plane.
      if (stream->Read(row.data(), 1, row.size()) != row.size()) break;
      uint8_t* out = RowPointer(y);
      for (int32_t x = 0; x < width; ++x) {
        std::memcpy(out + 3 * x, &row[4 * static_cast<size_t>(x)], 3);
        AlphaPut(x, y, row[4 * static_cast<size_t>(x) + 3]);
      }
    }
  } else {
    stream->Read(pixels_, 1, header_.size_image);
  }

  const uint32_t mask_row = MaskRowBytes(width);
  std::vector<uint8_t> mask(static_cast<size_t>(mask_row) * static_cast<size_t>(height), 0);
  stream->Read(mask.data(), 1, mask.size());
  ApplyMask(mask.data(), mask_row, file_bits);
  return true;
}

void PxImageICO::ApplyMask(const uint8_t* mask, uint32_t mask_row, int file_bits) {
  const size_t mask_bytes = static_cast<size_t>(mask_row) * static_cast<size_t>(Height());
  bool all_set = true;
  // The scan stops at the first byte that is not 0xFF.
  for (size_t i = 0; i < mask_bytes && all_set; ++i) all_set = mask[i] == 0xFF;
  // When every mask bit is set, no pixel is marked transparent: the image is inverted and index 0
  // is recorded as the background.
  if (all_set) {
    info_.background_index = 0;
    Invert();
    return;
  }
  auto masked = [&](int32_t x, int32_t y) {
    // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1 with bit 0x20.
    return (mask[static_cast<size_t>(y) * mask_row + (x >> 3)] & (0x80 >> (x & 7))) != 0;
  };
  // A 32-bit image already has a plane filled from its fourth channel; only a plane created here
  // is dropped again when no pixel is masked.
  const bool plane_was_there = alpha_ != nullptr;
  AlphaMakeOrRaise();
  bool any_masked = false;
  for (int32_t y = 0; y < Height(); ++y) {
    for (int32_t x = 0; x < Width(); ++x) {
      if (masked(x, y)) {
        AlphaPut(x, y, 0);
        any_masked = true;
      }
    }
  }
  if (!plane_was_there && !any_masked) {
    AlphaFree();
    return;
  }
  // For 24-bit images, if every masked pixel has the same colour, that colour becomes the
  // transparent colour and the alpha plane is dropped; mixed colours keep the plane.
  if (file_bits == 24) {
    // One colour behind every transparent pixel serves as the transparent colour.
    bool first = true, single = true;
    PxRgbQuad colour;
    for (int32_t y = 0; y < Height() && single; ++y) {
      for (int32_t x = 0; x < Width() && single; ++x) {
        if (!masked(x, y)) continue;
        const PxRgbQuad here = ColourAt(x, y);
        if (first) {
          colour = here;
          first = false;
        } else if (here.red != colour.red || here.green != colour.green ||
                   here.blue != colour.blue) {
          single = false;
        }
      }
    }
    if (single && !first) {
      info_.background_colour = PxRgbQuad{colour.blue, colour.green, colour.red, 0};
      info_.background_index = 0;
      AlphaFree();
    }
  } else if (file_bits <= 8) {
    // The lowest palette index no pixel uses becomes the transparent one.
    std::vector<bool> used(header_.clr_used, false);
    for (int32_t y = 0; y < Height(); ++y) {
      for (int32_t x = 0; x < Width(); ++x) used[IndexAt(x, y)] = true;
    }
    for (uint32_t index = 0; index < header_.clr_used; ++index) {
      if (used[index]) continue;
      for (int32_t y = 0; y < Height(); ++y) {
        for (int32_t x = 0; x < Width(); ++x) {
          // Masked pixels are repainted with the unused index so that the index alone marks them
          // transparent.
          if (masked(x, y)) SetIndexAt(x, y, static_cast<uint8_t>(index));
        }
      }
      info_.background_index = static_cast<int32_t>(index);
      AlphaFree();
      break;
    }
  }
}

bool PxImageICO::MaskedAt(int32_t x, int32_t y, bool palette_alpha) const {
  // A pixel is masked when its alpha is zero, when its palette entry's fourth byte is zero while
  // the palette carries alpha, or when its colour equals the transparent colour once a background
  // index is set.
  if (alpha_ != nullptr && AlphaAt(x, y) == 0) return true;
  if (palette_alpha && PaletteEntry(IndexAt(x, y)).reserved == 0) {
    return true;
  }
  return info_.background_index != -1 && ColourAt(x, y) == TransparentColour();
}

bool PxImageICO::Encode(PxStream* stream) {
  if (!CheckEncodeArgs(stream)) return false;
  const int32_t width = Width();
  const int32_t height = Height();
  // The directory stores each dimension in one byte, so larger images are refused.
  if (width > 255 || height > 255) {
    SetLastError("Can't save this image as icon");
    return false;
  }
  if (header_.bit_count <= 8 && PaletteData() == nullptr) return false;
  // A 24-bit image with an alpha plane is written as 32-bit pixels, its alpha in every fourth
  // byte.
  const bool with_alpha = header_.bit_count == 24 && alpha_ != nullptr;
  const int bits = with_alpha ? 32 : header_.bit_count;
  const uint32_t colour_bytes =
      with_alpha ? static_cast<uint32_t>(width) * height * 4 : header_.size_image;
  const uint32_t mask_row = MaskRowBytes(width);
  const uint32_t mask_bytes = mask_row * static_cast<uint32_t>(height);

  PxStreamWriter writer(stream);
  writer.U16(0);
  writer.U16(1);
  writer.U16(1);
  writer.U8(static_cast<uint8_t>(width));
  writer.U8(static_cast<uint8_t>(height));
  // A 256-colour palette wraps to 0 here, the value the directory uses for 256.
  writer.U8(static_cast<uint8_t>(header_.clr_used & 0xFF));
  writer.U8(0);
  writer.U16(0);
  writer.U16(static_cast<uint16_t>(bits));
  // The entry's size field counts header, palette, colour bytes and mask together.
  writer.U32(colour_bytes + PaletteBytes() + mask_bytes + PxBitmapInfoHeader::kSize);
  // The single image starts right after the 6-byte directory header and one 16-byte entry.
  writer.U32(22);

  PxBitmapInfoHeader h;
  h.size = PxBitmapInfoHeader::kSize;
  h.width = width;
  // The header height counts the colour rows and the mask rows together, as the reader expects.
  h.height = height * 2;
  h.planes = 1;
  h.bit_count = static_cast<uint16_t>(bits);
  h.size_image = colour_bytes;
  uint8_t header[PxBitmapInfoHeader::kSize];
  h.Store(header);
  writer.Bytes(header, sizeof header);
  writer.Bytes(PaletteData(), PaletteBytes());
  if (with_alpha) {
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* in = RowPointer(y);
      for (int32_t x = 0; x < width; ++x) {
        std::memcpy(&row[4 * static_cast<size_t>(x)], in + 3 * x, 3);
        row[4 * static_cast<size_t>(x) + 3] = AlphaAt(x, y);
      }
      writer.Bytes(row.data(), row.size());
    }
  } else {
    writer.Bytes(pixels_, header_.size_image);
  }
  const bool palette_alpha = header_.bit_count <= 8 && PaletteHasAlpha();
  std::vector<uint8_t> mask(mask_row);
  for (int32_t y = 0; y < height; ++y) {
    // The mask row is cleared for each row because only set bits are written into it.
    std::fill(mask.begin(), mask.end(), 0);
    for (int32_t x = 0; x < width; ++x) {
      if (MaskedAt(x, y, palette_alpha))
        mask[x >> 3] = static_cast<uint8_t>(mask[x >> 3] | (0x80 >> (x & 7)));
    }
    writer.Bytes(mask.data(), mask.size());
  }
  if (!writer.Finish()) {
    SetLastError("Write Error in ICO file");
    return false;
  }
  return true;
}

}  // namespace vellumora::imagelib
