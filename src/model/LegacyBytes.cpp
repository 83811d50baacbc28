/*
 * Keeps an old project file's bytes in a vector and decodes fixed-width fields at byte offsets.
 * Every field accessor asks At for its span. When the span lies outside the bytes, At clears the
 * sticky ok_ flag and returns null, and the accessor then returns 0 or an empty view. A decoder
 * can therefore read many fields in a row and test ok() once.
 */
#include "model/LegacyBytes.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "model/RecordTag.h"
#include "util/FixedText.h"
#include "util/LittleEndian.h"

namespace vellumora::model {

bool LegacyBytes::Read(util::Win32File& file, int64_t count) {
  // Fewer bytes than asked come in when the file ends first, and the int32 cap fits Transfer's
  // int32 length; e.g. a count of 9288 with 3000 bytes left reads 3000.
  const int64_t size =
      std::min({count, file.BytesRemaining(), int64_t{std::numeric_limits<int32_t>::max()}});
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(size, 0)));
  if (!file.Transfer(bytes.data(), static_cast<int32_t>(bytes.size()),
                     util::TransferDirection::kRead)) {
    return false;
  }
  // bytes_ and ok_ change only after a successful transfer; a failed one leaves the earlier
  // contents and flag.
  bytes_ = std::move(bytes);
  ok_ = true;
  return true;
}

bool LegacyBytes::Holds(int64_t offset, int64_t count) const {
  // Subtracting instead of adding offset + count keeps the test from overflowing; with Size 10,
  // offset 8 holds count 2 but not 3.
  return offset >= 0 && count >= 0 && offset <= Size() && count <= Size() - offset;
}

const uint8_t* LegacyBytes::At(int64_t offset, int64_t count) {
  if (!Holds(offset, count)) {
    ok_ = false;
    return nullptr;
  }
  return bytes_.data() + offset;
}

uint8_t LegacyBytes::U8(int64_t offset) {
  const uint8_t* p = At(offset, 1);
  return p != nullptr ? *p : 0;
}

int16_t LegacyBytes::I16(int64_t offset) {
  const uint8_t* p = At(offset, 2);
  return p != nullptr ? util::LoadI16(p) : 0;
}

int32_t LegacyBytes::I32(int64_t offset) {
  const uint8_t* p = At(offset, 4);
  return p != nullptr ? util::LoadI32(p) : 0;
}

uint32_t LegacyBytes::U32(int64_t offset) {
  const uint8_t* p = At(offset, 4);
  return p != nullptr ? util::LoadU32(p) : 0;
}

double LegacyBytes::F64(int64_t offset) {
  const uint8_t* p = At(offset, 8);
  return p != nullptr ? util::LoadF64(p) : 0.0;
}

std::string_view LegacyBytes::Text(int64_t offset, int64_t width) {
  const uint8_t* p = At(offset, width);
  if (p == nullptr) return {};
  return util::FixedTextView(reinterpret_cast<const char*>(p), static_cast<size_t>(width));
}

std::string_view LegacyBytes::Bytes(int64_t offset, int64_t count) {
  const uint8_t* p = At(offset, count);
  if (p == nullptr) return {};
  return {reinterpret_cast<const char*>(p), static_cast<size_t>(count)};
}

bool LegacyBytes::CheckTag(int64_t offset, const char* name) {
  const uint8_t* p = At(offset, static_cast<int64_t>(kTagBytes));
  if (p == nullptr) return false;
  bool match = util::FixedTextEquals(reinterpret_cast<const char*>(p), kTagBytes, name);
  if (!match) ok_ = false;
  return match;
}

}  // namespace vellumora::model
