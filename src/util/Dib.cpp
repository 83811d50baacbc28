#include "util/Dib.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "util/LittleEndian.h"

namespace vellumora::util {
namespace {

// The program keeps every bitmap with the 40-byte header, as projects and their images have
// always been read: a file with a later header (108 or 124 bytes) is rewritten into it. Its
// first 40 bytes are the 40-byte header's fields; the bit-field masks that open the rest
// follow the header instead; the colour-space fields (and any colour profile) are dropped, as
// the drawing never used them. The colour table and the rows are copied unchanged.
bool RewriteWithInfoHeader(const MemBlock& file, const BmpLayout& layout, MemBlock* out) {
  const int64_t masks = layout.has_masks ? kBmpMaskBytes : 0;
  const int64_t table = 4 * static_cast<int64_t>(layout.color_entries);
  const int64_t pixels = static_cast<int64_t>(layout.row_stride) * layout.abs_height;
  const int64_t bits_offset = kBmpHeadersBytes + masks + table;
  // Never larger than the file it comes from: the larger header held the masks already.
  if (!out->Resize(static_cast<int32_t>(bits_offset + pixels))) return false;
  uint8_t* to = out->Data();
  const uint8_t* from = file.Data();
  std::memcpy(to, from, kBmpHeadersBytes + masks);
  StoreU32(to + 2, static_cast<uint32_t>(out->Size()));
  StoreU32(to + 6, 0);
  StoreU32(to + 10, static_cast<uint32_t>(bits_offset));
  StoreU32(to + kBmpFileHeaderBytes, static_cast<uint32_t>(kBmpInfoHeaderBytes));
  StoreU32(to + kBmpFileHeaderBytes + 20, static_cast<uint32_t>(pixels));
  std::memcpy(to + kBmpHeadersBytes + masks, from + layout.color_table_offset,
              static_cast<size_t>(table));
  std::memcpy(to + bits_offset, from + layout.bits_offset, static_cast<size_t>(pixels));
  return true;
}

}  // namespace

bool Dib::Load(const std::string& path) {
  Clear();
  BmpFile file;
  if (!file.Open(path) || !block_.Resize(file.End()) ||
      !file.Read(0, block_.Data(), block_.Size())) {
    Clear();
    return false;
  }
  return TakeLoadedBlock();
}

bool Dib::LoadBytes(const uint8_t* data, size_t size) {
  Clear();
  if (size < static_cast<size_t>(kMinFileBytes) || !CheckBmp(data, size, nullptr)) return false;
  if (!block_.Resize(static_cast<int32_t>(size))) return false;
  std::memcpy(block_.Data(), data, size);
  return TakeLoadedBlock();
}

bool Dib::TakeLoadedBlock() {
  BmpLayout layout;
  if (!CheckBmp(block_.Data(), static_cast<size_t>(block_.Size()), &layout)) {
    Clear();
    return false;
  }
  if (layout.info.size != static_cast<uint32_t>(kBmpInfoHeaderBytes)) {
    MemBlock rewritten;
    if (!RewriteWithInfoHeader(block_, layout, &rewritten) ||
        !CheckBmp(rewritten.Data(), static_cast<size_t>(rewritten.Size()), &layout)) {
      Clear();
      return false;
    }
    block_ = std::move(rewritten);
  }
  layout_ = layout;
  return true;
}

void Dib::Clear() {
  block_.Free();
  layout_ = BmpLayout();
}

}  // namespace vellumora::util
