#include "model/RecordArray.h"

#include <cstring>
#include <limits>

#include "util/FieldTransfer.h"
#include "util/LittleEndian.h"

namespace vellumora::model {
namespace {

constexpr int64_t kLengthBytes = 4;  // the least one record takes in a file

}  // namespace

void RecordArray::Append(std::string_view text) {
  std::string copy;
  copy.reserve(text.size());
  for (char c : text) {
    if (c != '\r') copy += c;
  }
  texts_.push_back(std::move(copy));
}

bool RecordArray::Read(util::Win32File& file) {
  texts_.clear();
  // The list ends the file: it is read in one piece and taken apart in memory, so that a list
  // of a hundred thousand records costs one read, not two per record.
  const int64_t start = file.Position();
  const int64_t remaining = file.BytesRemaining();
  if (remaining < kLengthBytes || remaining > std::numeric_limits<int32_t>::max()) return false;
  std::string bytes(static_cast<size_t>(remaining), '\0');
  if (!file.Transfer(bytes.data(), static_cast<int32_t>(remaining),
                     util::TransferDirection::kRead)) {
    return false;
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const int64_t size = remaining;
  int64_t at = 0;
  const int32_t count = util::LoadI32(data);
  at += kLengthBytes;
  if (count < 0 || int64_t{count} * kLengthBytes > size - at) return false;
  texts_.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    if (size - at < kLengthBytes) return false;
    const int32_t length = util::LoadI32(data + at);
    at += kLengthBytes;
    if (length < 0 || length > size - at) return false;
    texts_.emplace_back(bytes.data() + at, static_cast<size_t>(length));
    at += length;
  }
  // Whatever follows the list is not the list's: the file stands right after its last record.
  return file.Seek(start + at, util::SeekOrigin::kBegin);
}

bool RecordArray::Write(util::Win32File& file) const {
  // One buffer, written in one go.
  int64_t total = kLengthBytes;
  for (const std::string& text : texts_) total += kLengthBytes + static_cast<int64_t>(text.size());
  if (texts_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
      total > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  std::string bytes(static_cast<size_t>(total), '\0');
  auto* out = reinterpret_cast<uint8_t*>(bytes.data());
  util::StoreI32(out, Count());
  out += kLengthBytes;
  for (const std::string& text : texts_) {
    util::StoreI32(out, static_cast<int32_t>(text.size()));
    out += kLengthBytes;
    std::memcpy(out, text.data(), text.size());
    out += text.size();
  }
  return file.Write(bytes.data(), static_cast<int32_t>(total));
}

}  // namespace vellumora::model
