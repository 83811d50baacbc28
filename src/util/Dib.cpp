#include "util/Dib.h"

#include <cstring>
#include <limits>

#include "util/Win32File.h"

namespace vellumora::util {

bool Dib::Load(const std::string& path) {
  Clear();
  Win32File file;
  if (!file.Open(path, false)) return false;
  int64_t size = file.BytesRemaining();
  if (size < kMinFileBytes || size > std::numeric_limits<int32_t>::max()) return false;
  if (!block_.Resize(static_cast<int32_t>(size))) return false;
  BmpLayout layout;
  if (!file.Transfer(block_.Data(), block_.Size(), TransferDirection::kRead) ||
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
