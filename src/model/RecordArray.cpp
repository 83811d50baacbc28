#include "model/RecordArray.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "model/TextLimits.h"
#include "util/FieldTransfer.h"
#include "util/LittleEndian.h"

namespace vellumora::model {
namespace {

constexpr int64_t kLengthBytes = 4;  // the least one record takes in a file
// The list is read in pieces of this size: a list of a hundred thousand records costs a few
// reads, not two per record, and a length read from the file is checked before anything is
// allocated for it.
constexpr int64_t kPieceBytes = int64_t{1} << 20;

// The rest of a file, taken from the front in pieces read as they are needed.
class PieceReader {
 public:
  explicit PieceReader(util::Win32File& file) : file_(file), unread_(file.BytesRemaining()) {}

  // Bytes not taken yet, held or still in the file.
  int64_t Left() const { return Held() + unread_; }
  int64_t Taken() const { return taken_; }

  // The next count bytes (valid until the next call), or null when the file ends first.
  const char* Take(int64_t count) {
    if (count < 0 || count > Left()) return nullptr;
    if (Held() < count) {
      buffer_.erase(0, static_cast<size_t>(at_));
      at_ = 0;
      const int64_t more = std::min(unread_, std::max(count - Held(), kPieceBytes));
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

 private:
  int64_t Held() const { return static_cast<int64_t>(buffer_.size()) - at_; }

  util::Win32File& file_;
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
  const int64_t start = file.Position();
  PieceReader in(file);
  bool ok = false;
  const int32_t count = TakeInt32(in, &ok);
  if (!ok || count < 0 || int64_t{count} * kLengthBytes > in.Left()) return false;
  // A file of zeros can claim many records; the list grows as they really come.
  texts_.reserve(static_cast<size_t>(std::min<int64_t>(count, kPieceBytes / kLengthBytes)));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t length = TakeInt32(in, &ok);
    if (!ok || length < 0 || length > kMaxTextBytes) return false;
    const char* text = in.Take(length);
    if (text == nullptr) return false;
    texts_.emplace_back(text, static_cast<size_t>(length));
  }
  // Whatever follows the list is not the list's: the file stands right after its last record.
  return file.Seek(start + in.Taken(), util::SeekOrigin::kBegin);
}

bool RecordArray::Write(util::Win32File& file) const {
  // One buffer, written in one go.
  int64_t total = kLengthBytes;
  for (const std::string& text : texts_) {
    if (text.size() > static_cast<size_t>(kMaxTextBytes)) return false;
    total += kLengthBytes + static_cast<int64_t>(text.size());
  }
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
