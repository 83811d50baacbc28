#include "model/RecordArray.h"

#include <limits>

#include "util/CountedString.h"
#include "util/FieldTransfer.h"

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
  int32_t count = 0;
  if (!util::TransferInt32(file, count, util::TransferDirection::kRead)) return false;
  if (count < 0 || int64_t{count} * kLengthBytes > file.BytesRemaining()) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (!util::ReadCountedString(texts_.emplace_back(), file)) return false;
  }
  return true;
}

bool RecordArray::Write(util::Win32File& file) const {
  if (texts_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  int32_t count = Count();
  if (!util::TransferInt32(file, count, util::TransferDirection::kWrite)) return false;
  for (const std::string& text : texts_) {
    if (!util::WriteCountedString(text, file)) return false;
  }
  return true;
}

}  // namespace vellumora::model
