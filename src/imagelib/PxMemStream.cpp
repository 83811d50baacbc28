/*
 * Implements PxStream over a memory block that is either borrowed read-only from the caller or
 * malloc'd and owned. Reads copy from buffer_ at position_. Writes go through PrepareWrite, which
 * calls Reserve to grow the buffer (or first copy borrowed bytes into an owned one) and zero-fills
 * any gap left by a seek past size_. size_ is the end of the data, capacity_ the allocated length,
 * and kMaxCapacity bounds both so that a position plus a length stays within int64_t. A write that
 * cannot reserve sets write_failed_, which HasError reports from then on.
 */
#include "imagelib/PxMemStream.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace vellumora::imagelib {
namespace {

constexpr int64_t kGrowthStep = 4096;
// Far beyond any image this program handles, and small enough that no size sum overflows.
constexpr int64_t kMaxCapacity = int64_t{1} << 40;

}  // namespace

// Null data or a non-positive size gives size 0. Null data means the stream will own whatever
// buffer it grows; borrowed bytes stay unowned until a write copies them.
PxMemStream::PxMemStream(const void* data, int64_t size)
    : buffer_(static_cast<uint8_t*>(const_cast<void*>(data))),
      size_(data != nullptr && size > 0 ? size : 0),
      owns_(data == nullptr),
      capacity_(size_) {}

PxMemStream::~PxMemStream() { Close(); }

bool PxMemStream::Close() {
  if (buffer_ != nullptr && owns_) {
    std::free(buffer_);
    buffer_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    position_ = 0;
  }
  // Only an owned stream becomes closed; one over borrowed bytes stays readable after Close.
  if (owns_) closed_ = true;
  return true;
}

bool PxMemStream::Reserve(int64_t needed) {
  if (needed < 0 || needed > kMaxCapacity) return false;
  // A borrowed buffer always takes the copy path, even when it is large enough, so its bytes are
  // never written.
  if (owns_ && capacity_ >= needed) return true;
  // Whole steps of 4096 bytes, and at least double, so that writing byte by byte stays linear.
  int64_t capacity = ((needed + kGrowthStep - 1) / kGrowthStep) * kGrowthStep;
  if (capacity < capacity_ * 2) capacity = capacity_ * 2;
  // The clamp still leaves room for needed, which was checked against kMaxCapacity above.
  if (capacity > kMaxCapacity) capacity = kMaxCapacity;
  uint8_t* grown = nullptr;
  if (owns_) {
    grown = static_cast<uint8_t*>(std::realloc(buffer_, static_cast<size_t>(capacity)));
  } else {
    // The caller's bytes are never written to: take a copy of our own.
    grown = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(capacity)));
    if (grown != nullptr && size_ > 0) std::memcpy(grown, buffer_, static_cast<size_t>(size_));
  }
  if (grown == nullptr) return false;
  buffer_ = grown;
  capacity_ = capacity;
  owns_ = true;
  return true;
}

bool PxMemStream::PrepareWrite(int64_t end) {
  if (!Reserve(end)) {
    write_failed_ = true;
    return false;
  }
  // Bytes between size_ and a position moved past it were never written; zeroing them gives the
  // gap defined contents.
  if (position_ > size_) {
    std::memset(buffer_ + size_, 0, static_cast<size_t>(position_ - size_));
  }
  return true;
}

size_t PxMemStream::Read(void* buffer, size_t item_size, size_t count) {
  // A position past the end after a seek reads nothing.
  if (!Usable() || buffer == nullptr || position_ > size_) return 0;
  size_t wanted = 0;
  if (__builtin_mul_overflow(item_size, count, &wanted) || wanted == 0) return 0;
  const auto available = static_cast<uint64_t>(size_ - position_);
  const size_t copied = wanted < available ? wanted : static_cast<size_t>(available);
  if (copied == 0) return 0;
  std::memcpy(buffer, buffer_ + position_, copied);
  position_ += static_cast<int64_t>(copied);
  // A partial last item is copied and the position moves past it, but only whole items are
  // counted; for example, 10 bytes left with 4-byte items and a count of 3 copy 10 bytes and
  // return 2.
  return copied / item_size;
}

size_t PxMemStream::Write(const void* buffer, size_t item_size, size_t count) {
  if (!Usable() || buffer == nullptr) return 0;
  size_t bytes = 0;
  if (__builtin_mul_overflow(item_size, count, &bytes) || bytes == 0) return 0;
  // Both values are at most 2^40, so adding them below cannot overflow int64_t.
  if (bytes > static_cast<uint64_t>(kMaxCapacity) || position_ > kMaxCapacity) {
    write_failed_ = true;
    return 0;
  }
  const int64_t end = position_ + static_cast<int64_t>(bytes);
  if (!PrepareWrite(end)) return 0;
  std::memcpy(buffer_ + position_, buffer, bytes);
  position_ = end;
  if (position_ > size_) size_ = position_;
  return count;
}

bool PxMemStream::Seek(int64_t offset, int origin) {
  if (!Usable()) return false;
  int64_t base = 0;
  if (origin == kSeekCur) {
    base = position_;
  } else if (origin == kSeekEnd) {
    base = size_;
  } else if (origin != kSeekSet) {
    return false;
  }
  int64_t target = 0;
  // Positions past the end are allowed; only negative or overflowing targets fail.
  if (__builtin_add_overflow(base, offset, &target) || target < 0) return false;
  position_ = target;
  return true;
}

int64_t PxMemStream::Tell() { return Usable() ? position_ : -1; }

int64_t PxMemStream::Size() { return Usable() ? size_ : -1; }

bool PxMemStream::Flush() { return Usable(); }

bool PxMemStream::AtEnd() { return !Usable() || position_ >= size_; }

int PxMemStream::HasError() {
  if (!Usable()) return -1;
  // A position beyond the end also reports an error until a write fills the gap.
  return write_failed_ || position_ > size_ ? 1 : 0;
}

bool PxMemStream::PutByte(int value) {
  if (!Usable()) return false;
  if (position_ >= kMaxCapacity) {
    write_failed_ = true;
    return false;
  }
  if (!PrepareWrite(position_ + 1)) return false;
  buffer_[position_++] = static_cast<uint8_t>(value);
  if (position_ > size_) size_ = position_;
  return true;
}

int PxMemStream::GetByte() {
  if (AtEnd()) return -1;
  return buffer_[position_++];
}

}  // namespace vellumora::imagelib
