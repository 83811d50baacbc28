#include "model/RecordArray.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "util/FieldTransfer.h"
#include "util/LittleEndian.h"

namespace vellumora::model {
namespace {

constexpr int64_t kLengthBytes = 4;  // the least one record takes in a file
// The list is read in pieces of this size: a list of a hundred thousand records costs a few
// reads, not two per record, and a length read from the file is checked before anything is
// allocated for it.
constexpr int64_t kPieceBytes = int64_t{1} << 20;
// Adding up the lengths alone reads smaller pieces: the texts between them are skipped.
constexpr int64_t kLengthPieceBytes = int64_t{4} << 10;

static_assert(sizeof(std::string) <= RecordListLimits::kHeldRecordBytes);

// The rest of a file, taken from the front in pieces read as they are needed.
class PieceReader {
 public:
  PieceReader(util::Win32File& file, int64_t piece_bytes)
      : file_(file), piece_bytes_(piece_bytes), unread_(file.BytesRemaining()) {}

  // Bytes not taken yet, held or still in the file.
  int64_t Left() const { return Held() + unread_; }
  int64_t Taken() const { return taken_; }

  // The next count bytes (valid until the next call), or null when the file ends first.
  const char* Take(int64_t count) {
    if (count < 0 || count > Left()) return nullptr;
    if (Held() < count) {
      buffer_.erase(0, static_cast<size_t>(at_));
      at_ = 0;
      const int64_t more = std::min(unread_, std::max(count - Held(), piece_bytes_));
      const size_t held = buffer_.size();
      buffer_.resize(held + static_cast<size_t>(more));
      if (!file_.Transfer(buffer_.data() + held, static_cast<int32_t>(more),
                          util::TransferDirection::kRead)) {
        return nullptr;
      }
      unread_ -= more;
    }
    const char* bytes = buffer_.data() + at_;
    at_ += count;
    taken_ += count;
    return bytes;
  }

  // Passes over the next count bytes without reading what is not held yet.
  bool Skip(int64_t count) {
    if (count < 0 || count > Left()) return false;
    if (count > Held()) {
      const int64_t beyond = count - Held();
      if (!file_.Seek(beyond, util::SeekOrigin::kCurrent)) return false;
      unread_ -= beyond;
      buffer_.clear();
      at_ = 0;
    } else {
      at_ += count;
    }
    taken_ += count;
    return true;
  }

 private:
  int64_t Held() const { return static_cast<int64_t>(buffer_.size()) - at_; }

  util::Win32File& file_;
  const int64_t piece_bytes_;
  int64_t unread_;
  std::string buffer_;
  int64_t at_ = 0;
  int64_t taken_ = 0;
};

int32_t TakeInt32(PieceReader& in, bool* ok) {
  const char* bytes = in.Take(kLengthBytes);
  *ok = bytes != nullptr;
  return *ok ? util::LoadI32(reinterpret_cast<const uint8_t*>(bytes)) : 0;
}

// The next record's length, when it is one a record may have.
bool TakeLength(PieceReader& in, const RecordListLimits& limits, int32_t* length) {
  bool ok = false;
  *length = TakeInt32(in, &ok);
  return ok && *length >= 0 && *length <= limits.max_text_bytes;
}

// Reads the list's record count and leaves the file right after it, when the list keeps within
// the limits. The texts take no more than what is left of the file, so only a file that could
// hold more than the limits has its lengths added up first, the texts skipped.
bool ReadCountWithinLimits(util::Win32File& file, const RecordListLimits& limits, int32_t* count) {
  if (!util::TransferInt32(file, *count, util::TransferDirection::kRead)) return false;
  const int64_t after_count = file.Position();
  const int64_t left = file.BytesRemaining();
  if (*count < 0 || *count * kLengthBytes > left || !limits.Fits(*count, 0)) return false;
  if (limits.Fits(*count, left - *count * kLengthBytes)) return true;
  PieceReader in(file, kLengthPieceBytes);
  int64_t text_bytes = 0;
  for (int32_t i = 0; i < *count; ++i) {
    int32_t length = 0;
    if (!TakeLength(in, limits, &length)) return false;
    text_bytes += length;
    if (!limits.Fits(*count, text_bytes) || !in.Skip(length)) return false;
  }
  return file.Seek(after_count, util::SeekOrigin::kBegin);
}

}  // namespace

void RecordArray::Append(std::string_view text) {
  std::string copy;
  copy.reserve(text.size());
  for (char c : text) {
    if (c != '\r') copy += c;
  }
  texts_.push_back(std::move(copy));
}

void RecordArray::RemoveCarriageReturns() {
  for (std::string& text : texts_) std::erase(text, '\r');
}

bool RecordListLimits::Fits(int64_t count, int64_t text_bytes) const {
  if (count < 0 || text_bytes < 0) return false;
  const int64_t in_file = kLengthBytes + count * kLengthBytes + text_bytes;
  const int64_t in_memory = count * kHeldRecordBytes + text_bytes;
  return in_file <= max_list_bytes && in_memory <= max_list_bytes;
}

bool RecordArray::Read(util::Win32File& file, const RecordListLimits& limits) {
  texts_.clear();
  int32_t count = 0;
  if (!ReadCountWithinLimits(file, limits, &count)) return false;
  const int64_t start = file.Position();
  PieceReader in(file, kPieceBytes);
  texts_.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    int32_t length = 0;
    if (!TakeLength(in, limits, &length)) return false;
    const char* text = in.Take(length);
    if (text == nullptr) return false;
    texts_.emplace_back(text, static_cast<size_t>(length));
  }
  // Whatever follows the list is not the list's: the file stands right after its last record.
  return file.Seek(start + in.Taken(), util::SeekOrigin::kBegin);
}

bool RecordArray::Write(util::Win32File& file, const RecordListLimits& limits) const {
  int64_t text_bytes = 0;
  for (const std::string& text : texts_) {
    if (text.size() > static_cast<size_t>(limits.max_text_bytes)) return false;
    text_bytes += static_cast<int64_t>(text.size());
  }
  if (!limits.Fits(static_cast<int64_t>(texts_.size()), text_bytes)) return false;
  // One buffer, written in one go.
  const int64_t total = kLengthBytes + Count() * kLengthBytes + text_bytes;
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
