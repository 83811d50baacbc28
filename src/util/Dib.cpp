#include "util/Dib.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "util/CheckedMath.h"
#include "util/LittleEndian.h"
#include "util/Win32File.h"

namespace vellumora::util {

namespace {

// The bytes the bitmap of these headers takes: up to the end of its last pixel row. Zero when
// the headers cannot describe a bitmap.
int64_t BitmapBytesFromHeaders(const uint8_t* headers) {
  const int64_t bits_offset = LoadU32(headers + 10);
  const int64_t width = LoadI32(headers + kBmpFileHeaderBytes + 4);
  const int64_t height = LoadI32(headers + kBmpFileHeaderBytes + 8);
  const int64_t bit_count = LoadU16(headers + kBmpFileHeaderBytes + 14);
  if (width <= 0 || height == 0 || bit_count == 0 || bit_count > 32) return 0;
  int64_t pixel_bytes = 0;
  int64_t total = 0;
  if (!CheckedMul(BmpRowStride(width, bit_count), height < 0 ? -height : height, &pixel_bytes) ||
      !CheckedAdd(bits_offset, pixel_bytes, &total)) {
    return 0;
  }
  return total;
}

}  // namespace

bool Dib::Load(const std::string& path) {
  Clear();
  Win32File file;
  if (!file.Open(path, false)) return false;
  const int64_t size = file.BytesRemaining();
  if (size < kMinFileBytes) return false;
  uint8_t headers[kBmpHeadersBytes];
  if (!file.Transfer(headers, kBmpHeadersBytes, TransferDirection::kRead)) return false;
  const int64_t needed = std::max(BitmapBytesFromHeaders(headers), kMinFileBytes);
  if (needed > kMaxBitmapBytes || needed > size) return false;
  if (!block_.Resize(static_cast<int32_t>(needed))) return false;
  std::memcpy(block_.Data(), headers, kBmpHeadersBytes);
  BmpLayout layout;
  if (!file.Transfer(block_.Data() + kBmpHeadersBytes,
                     static_cast<int32_t>(needed - kBmpHeadersBytes), TransferDirection::kRead) ||
      !CheckBmp(block_.Data(), static_cast<size_t>(block_.Size()), &layout)) {
    Clear();
    return false;
  }
  layout_ = layout;
  return true;
}

bool Dib::LoadBytes(const uint8_t* data, size_t size) {
  Clear();
  BmpLayout layout;
  if (size < static_cast<size_t>(kMinFileBytes) || !CheckBmp(data, size, &layout)) return false;
  if (!block_.Resize(static_cast<int32_t>(size))) return false;
  std::memcpy(block_.Data(), data, size);
  layout_ = layout;
  return true;
}

void Dib::Clear() {
  block_.Free();
  layout_ = BmpLayout();
}

}  // namespace vellumora::util
