/*
 * Turns the information block and bits of a device-independent bitmap held in a metafile record
 * into an image. Decode writes a bitmap file header in front of the two parts in memory and hands
 * the result to the BMP decoder, and can also pull the fourth byte of each 32-bit pixel out as
 * alpha. InfoSize, StoredHeight and StoredPixels read only the header, so a caller can size and
 * price a bitmap before it is decoded.
 */
#include "imagelib/PxPackedDib.h"

#include <cstring>

#include "imagelib/PxBytes.h"
#include "imagelib/PxImageBMP.h"
#include "imagelib/PxMemStream.h"

namespace vellumora::imagelib {

size_t PxPackedDib::InfoSize(const uint8_t* packed, size_t size) {
  if (size < 12) return 0;
  const uint32_t header = LoadU32(packed);
  // A 12-byte core header keeps its bit count at offset 10 and has 3-byte colour entries, so 4
  // bits gives 12 + 3 * 16 = 60 bytes.
  if (header == 12) {
    const uint16_t bits = LoadU16(packed + 10);
    return 12 + (bits <= 8 ? size_t{3} << bits : 0);
  }
  if (header < 40 || header > size) return 0;
  const uint16_t bits = LoadU16(packed + 14);
  const uint32_t compression = LoadU32(packed + 16);
  const uint32_t used = LoadU32(packed + 32);
  // With no used-colour count, up to 8 bits take a full table (8 bits: 256 entries) and deeper
  // bitmaps take none; any count is capped at 256.
  uint64_t colours = used != 0 ? used : (bits <= 8 ? uint64_t{1} << bits : 0);
  if (colours > 256) colours = 256;
  // Bit-field compression with the 40-byte header puts three 4-byte masks straight after it;
  // larger headers hold them inside.
  const uint64_t masks = (compression == 3 && header == 40) ? 12 : 0;
  const uint64_t total = header + masks + 4 * colours;
  return total <= size ? static_cast<size_t>(total) : 0;
}

int32_t PxPackedDib::StoredHeight(const uint8_t* info, size_t info_size) {
  if (info_size < 12) return 0;
  if (LoadU32(info) == 12) return LoadU16(info + 6);
  return info_size >= 12 ? LoadI32(info + 8) : 0;
}

uint64_t PxPackedDib::StoredPixels(const uint8_t* info, size_t info_size) {
  if (info == nullptr || info_size < 12) return 0;
  if (LoadU32(info) == 12) return uint64_t{LoadU16(info + 4)} * LoadU16(info + 6);
  const int64_t width = LoadI32(info + 4);
  const int64_t height = LoadI32(info + 8);
  return static_cast<uint64_t>(width < 0 ? -width : width) *
         static_cast<uint64_t>(height < 0 ? -height : height);
}

std::shared_ptr<PxImage> PxPackedDib::Decode(const uint8_t* info, size_t info_size,
                                             const uint8_t* bits, size_t bits_size,
                                             const PxLimits& limits, std::vector<uint8_t>* alpha) {
  if (info == nullptr || info_size < 12 || info_size > 0x10000 || bits_size > 0x7FFFFFF0u) {
    return nullptr;
  }
  // A bitmap file in memory: a file header pointing at the bits, then the block and the bits.
  std::vector<uint8_t> file(14 + info_size + bits_size);
  file[0] = 'B';
  file[1] = 'M';
  StoreU32(file.data() + 2, static_cast<uint32_t>(file.size()));
  StoreU32(file.data() + 10, static_cast<uint32_t>(14 + info_size));
  std::memcpy(file.data() + 14, info, info_size);
  if (bits_size > 0) std::memcpy(file.data() + 14 + info_size, bits, bits_size);
  auto image = std::make_shared<PxImageBMP>();
  image->Info().limits = limits;
  PxMemStream stream(file.data(), static_cast<int64_t>(file.size()));
  if (!image->Decode(&stream) || !image->IsValid()) return nullptr;

  if (alpha != nullptr && info_size >= 40 && LoadU32(info) >= 40 && LoadU16(info + 14) == 32) {
    const auto width = static_cast<size_t>(image->Width());
    const auto height = static_cast<size_t>(image->Height());
    // A negative stored height marks rows from the top; otherwise the first stored row is the
    // bottom one, which the index below turns round.
    const bool top_down = LoadI32(info + 8) < 0;
    // When the bits are too short for four bytes a pixel, alpha is left untouched.
    if (width * height * 4 <= bits_size) {
      alpha->resize(width * height);
      for (size_t row = 0; row < height; ++row) {
        const size_t stored = top_down ? row : height - 1 - row;
        for (size_t x = 0; x < width; ++x)
          (*alpha)[row * width + x] = bits[(stored * width + x) * 4 + 3];
      }
    }
  }
  return image;
}

}  // namespace vellumora::imagelib
