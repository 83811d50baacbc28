/*
 * Validates a bitmap from its first bytes and the total file size, without touching the pixels. It
 * decodes the information header, checks size, depth, compression and colour table, then checks
 * that every stored row fits between the bits offset and the file's end. On success it fills a
 * BmpLayout with the offsets a loader needs. CheckBmp applies these checks to a whole buffer, and
 * IsPlainBmp also demands the 40-byte header.
 */
#include "util/BmpCheck.h"

#include <algorithm>
#include <limits>

#include "util/CheckedMath.h"
#include "util/LittleEndian.h"

namespace vellumora::util {
namespace {

// Reads 40 little-endian bytes at p; the callers have already made sure that many bytes are there.
BmpInfoHeader DecodeInfoHeader(const uint8_t* p) {
  BmpInfoHeader info;
  info.size = LoadU32(p);
  info.width = LoadI32(p + 4);
  info.height = LoadI32(p + 8);
  info.planes = LoadU16(p + 12);
  info.bit_count = LoadU16(p + 14);
  info.compression = LoadU32(p + 16);
  info.size_image = LoadU32(p + 20);
  info.x_pels_per_meter = LoadI32(p + 24);
  info.y_pels_per_meter = LoadI32(p + 28);
  info.clr_used = LoadU32(p + 32);
  info.clr_important = LoadU32(p + 36);
  return info;
}

bool IsAllowedHeaderSize(uint32_t size) {
  return size == static_cast<uint32_t>(kBmpInfoHeaderBytes) ||
         size == static_cast<uint32_t>(kBmpV4HeaderBytes) ||
         size == static_cast<uint32_t>(kBmpV5HeaderBytes);
}

bool IsAllowedBitCount(uint16_t bits) {
  switch (bits) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

}  // namespace

int64_t BmpColorTableEntries(const BmpInfoHeader& info) {
  if (info.clr_used != 0) return info.clr_used;
  // With clr_used 0, an 8-bit picture gets 1 << 8 = 256 entries and a 1-bit one gets 2; 16 bits
  // and above get none.
  if (info.bit_count <= 8) return int64_t{1} << info.bit_count;
  return 0;
}

// For example, width 3 at 24 bits is 72 bits; adding 31 gives 103, /32 gives 3, and *4 gives 12
// bytes.
int64_t BmpRowStride(int64_t width, int64_t bit_count) { return (width * bit_count + 31) / 32 * 4; }

bool CheckBmpHeaders(const uint8_t* head, size_t head_size, int64_t file_size, BmpLayout* layout,
                     int64_t* end) {
  // More than 54 bytes are required so that the file header and a whole 40-byte information header
  // can be decoded. The file size is kept within int32 so the layout's offsets later fit int32_t.
  if (head == nullptr || head_size <= static_cast<size_t>(kBmpHeadersBytes)) return false;
  if (file_size <= kBmpHeadersBytes || file_size > std::numeric_limits<int32_t>::max())
    return false;
  if (head[0] != 'B' || head[1] != 'M') return false;
  const int64_t bits_offset = LoadU32(head + 10);
  BmpInfoHeader info = DecodeInfoHeader(head + kBmpFileHeaderBytes);
  if (!IsAllowedHeaderSize(info.size)) return false;
  // A larger header must also lie wholly inside head; for example, a 124-byte header needs 138
  // bytes.
  if (head_size < kBmpFileHeaderBytes + static_cast<size_t>(info.size)) return false;
  if (info.width <= 0 || info.height == 0) return false;
  // Negating in int64_t keeps the absolute value of the most negative height representable.
  const uint64_t rows = info.height < 0 ? -static_cast<int64_t>(info.height) : info.height;
  // Width is positive, so the product of two values below 2^32 fits uint64_t. For example, 8192 x
  // 8192 passes and 8193 x 8192 fails.
  if (static_cast<uint64_t>(info.width) * rows > kBmpMaxPixels) return false;
  if (!IsAllowedBitCount(info.bit_count)) return false;

  // The masks follow a 40-byte header and lie inside the larger ones, at byte 54 either way.
  bool has_masks = false;
  int64_t headers_end = kBmpFileHeaderBytes + static_cast<int64_t>(info.size);
  if (info.compression == kBmpCompressionBitfields) {
    if (info.bit_count != 16 && info.bit_count != 32) return false;
    if (head_size < static_cast<size_t>(kBmpHeadersBytes + kBmpMaskBytes)) return false;
    has_masks = true;
    // A 40-byte header ends at byte 54, so the masks move the end to 66; the larger headers
    // already end past 66.
    headers_end = std::max<int64_t>(headers_end, kBmpHeadersBytes + kBmpMaskBytes);
  } else if (info.compression != kBmpCompressionRgb) {
    return false;
  }

  const int64_t entries = BmpColorTableEntries(info);
  // A clr_used above 2^bits, or above 256 for deeper pictures, is refused.
  const int64_t max_entries = info.bit_count <= 8 ? (int64_t{1} << info.bit_count) : 256;
  if (entries > max_entries) return false;

  const int64_t table_offset = headers_end;
  const int64_t table_end = table_offset + 4 * entries;
  // Pixel data must start after the colour table and inside the file. For example, an 8-bit
  // picture with a 40-byte header and 256 entries needs a bits offset of at least 54 + 1024 =
  // 1078.
  if (bits_offset < table_end || bits_offset >= file_size) return false;

  const int64_t stride = BmpRowStride(info.width, info.bit_count);
  const int64_t abs_height = info.height < 0 ? -static_cast<int64_t>(info.height) : info.height;
  int64_t pixel_bytes = 0;
  // CheckedMul refuses a wrapped product, and then every row must fit between the bits offset and
  // the file's end.
  if (!CheckedMul(stride, abs_height, &pixel_bytes)) return false;
  if (pixel_bytes > file_size - bits_offset) return false;

  // The outputs are written only after every check has passed. The int32_t casts hold because
  // every offset and the stride lie below the file size, which is at most INT32_MAX.
  if (end != nullptr) *end = bits_offset + pixel_bytes;
  if (layout != nullptr) {
    layout->info = info;
    layout->color_entries = static_cast<int32_t>(entries);
    layout->color_table_offset = static_cast<int32_t>(table_offset);
    layout->bits_offset = static_cast<int32_t>(bits_offset);
    layout->row_stride = static_cast<int32_t>(stride);
    layout->abs_height = static_cast<int32_t>(abs_height);
    layout->has_masks = has_masks;
    for (int i = 0; i < 3; ++i) {
      layout->masks[i] = has_masks ? LoadU32(head + kBmpHeadersBytes + 4 * i) : 0;
    }
  }
  return true;
}

bool CheckBmp(const uint8_t* data, size_t size, BmpLayout* layout) {
  // Sizes past INT32_MAX are refused before the cast; the whole buffer then serves as both head
  // and file size.
  if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  return CheckBmpHeaders(data, size, static_cast<int64_t>(size), layout, nullptr);
}

bool IsPlainBmp(const uint8_t* data, size_t size) {
  BmpLayout layout;
  // A file with a 108- or 124-byte header passes CheckBmp but is not plain.
  return CheckBmp(data, size, &layout) &&
         layout.info.size == static_cast<uint32_t>(kBmpInfoHeaderBytes);
}

}  // namespace vellumora::util
