#include "util/TextBuffer.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace vellumora::util {
namespace {

// Extra room given with every new block, and how much spare room is tolerated before a smaller
// block replaces the current one.
constexpr int32_t kSlack = 100;
constexpr int32_t kShrinkMargin = 200;
constexpr int32_t kMaxLength = std::numeric_limits<int32_t>::max() - kSlack;

}  // namespace

TextBuffer::TextBuffer() : data_(new char[kInitialCapacity]), capacity_(kInitialCapacity) {
  data_[0] = '\0';
}

TextBuffer::TextBuffer(std::string_view text) : TextBuffer() { Assign(text); }

TextBuffer::~TextBuffer() { delete[] data_; }

TextBuffer::TextBuffer(const TextBuffer& other) : TextBuffer() {
  Assign(other.data_, other.length_);
}

TextBuffer& TextBuffer::operator=(const TextBuffer& other) {
  if (this != &other) Assign(other.data_, other.length_);
  return *this;
}

TextBuffer::TextBuffer(TextBuffer&& other) : TextBuffer() { *this = std::move(other); }

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(length_, other.length_);
  std::swap(capacity_, other.capacity_);
  return *this;
}

int32_t TextBuffer::ClampLength(const char* text, int32_t count) {
  if (text == nullptr) return 0;
  // strnlen never looks past count bytes, so a count within an unterminated array is safe.
  size_t limit = count < 0 ? static_cast<size_t>(kMaxLength) : static_cast<size_t>(count);
  size_t length = strnlen(text, limit);
  return static_cast<int32_t>(length);
}

bool TextBuffer::Assign(const char* text, int32_t count) {
  int32_t length = ClampLength(text, count);
  if (length >= capacity_ || length < capacity_ - kShrinkMargin) {
    int32_t capacity = length + kSlack;
    char* block = new (std::nothrow) char[capacity];
    if (block == nullptr) return false;
    // The text may point into this buffer: copy before the old block goes.
    if (length > 0) std::memcpy(block, text, length);
    block[length] = '\0';
    delete[] data_;
    data_ = block;
    capacity_ = capacity;
  } else {
    if (length > 0) std::memmove(data_, text, length);
    data_[length] = '\0';
  }
  length_ = length;
  return true;
}

bool TextBuffer::Assign(std::string_view text) {
  if (text.size() > static_cast<size_t>(kMaxLength)) return false;
  return Assign(text.data(), static_cast<int32_t>(text.size()));
}

bool TextBuffer::RemoveLast() {
  if (length_ == 0) return false;
  return Assign(data_, length_ - 1);
}

bool TextBuffer::Delete(int32_t position, int32_t count) {
  if (position < 0 || count <= 0 || int64_t{position} + count > length_) return false;
  std::string rest(View().substr(0, static_cast<size_t>(position)));
  rest += View().substr(static_cast<size_t>(position) + static_cast<size_t>(count));
  return Assign(rest);
}

}  // namespace vellumora::util
