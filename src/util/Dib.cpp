#include "util/Dib.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "util/Win32File.h"

namespace vellumora::util {

bool Dib::Load(const std::string& path) {
  Clear();
  Win32File file;
  if (!file.Open(path, false)) return false;
  const int64_t size = file.BytesRemaining();
  if (size < kMinFileBytes) return false;
  // The headers say how much the bitmap takes: anything else, or more than a label image
  // may take, is refused before the rest of the file is read.
  uint8_t head[kBmpHeadBytes];
  const int32_t head_size = static_cast<int32_t>(std::min<int64_t>(size, kBmpHeadBytes));
  int64_t end = 0;
  if (!file.Transfer(head, head_size, TransferDirection::kRead) ||
      !CheckBmpHeaders(head, static_cast<size_t>(head_size), size, nullptr, &end) ||
      end > kMaxBitmapBytes || !block_.Resize(static_cast<int32_t>(end))) {
    return false;
  }
  // A small bitmap can end inside the head already read (a 1 x 1 picture with trailing bytes):
  // the block holds only up to its end, and nothing more is read.
  const int32_t copied = std::min(head_size, block_.Size());
  std::memcpy(block_.Data(), head, static_cast<size_t>(copied));
  BmpLayout layout;
  if ((block_.Size() > copied &&
       !file.Transfer(block_.Data() + copied, block_.Size() - copied, TransferDirection::kRead)) ||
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
