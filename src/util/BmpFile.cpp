/*
 * Opens a bitmap file and checks its headers from at most its first kBmpHeadBytes bytes against
 * the file size. It keeps the layout and the end of the pixel data, and Read then serves only byte
 * ranges that end at or before that end.
 */
#include "util/BmpFile.h"

#include <algorithm>

namespace vellumora::util {

bool BmpFile::Open(const std::string& path) {
  end_ = 0;
  layout_ = BmpLayout();
  if (!file_.Open(path, false)) return false;
  const int64_t size = file_.BytesRemaining();
  uint8_t head[kBmpHeadBytes];
  // A file shorter than kBmpHeadBytes (138 bytes) is read whole.
  const int32_t head_size = static_cast<int32_t>(std::min<int64_t>(size, kBmpHeadBytes));
  int64_t end = 0;
  if (size < kMinFileBytes || !file_.Transfer(head, head_size, TransferDirection::kRead) ||
      !CheckBmpHeaders(head, static_cast<size_t>(head_size), size, &layout_, &end) ||
      end > kMaxBytes) {
    file_.Close();
    layout_ = BmpLayout();
    return false;
  }
  end_ = static_cast<int32_t>(end);
  return true;
}

bool BmpFile::Read(int64_t offset, void* buffer, int32_t count) {
  // Written as offset > end_ - count, the bound cannot overflow, and any range running past End is
  // refused.
  if (!file_.IsOpen() || offset < 0 || count < 0 || offset > end_ - int64_t{count}) return false;
  return file_.Seek(offset, SeekOrigin::kBegin) &&
         file_.Transfer(buffer, count, TransferDirection::kRead);
}

}  // namespace vellumora::util
