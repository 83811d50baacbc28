#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vellumora::util {

// A growable text that always holds a NUL after its last character. A new buffer is empty with
// room for 100 characters; it gets a fresh block when a text does not fit or when it would use
// far less than the block it has.
class TextBuffer {
 public:
  static constexpr int32_t kInitialCapacity = 100;

  TextBuffer();
  explicit TextBuffer(std::string_view text);
  ~TextBuffer();
  TextBuffer(const TextBuffer& other);
  TextBuffer& operator=(const TextBuffer& other);
  TextBuffer(TextBuffer&& other);
  TextBuffer& operator=(TextBuffer&& other) noexcept;

  // Copies count characters of text; a negative count, or one past the end of the text, means
  // the whole text; a null text gives the empty text. False (text unchanged) when no block
  // could be had.
  bool Assign(const char* text, int32_t count = -1);
  bool Assign(std::string_view text);

  // Drops the last character; false for an empty text.
  bool RemoveLast();
  // Removes count characters from position on, the rest moving down; false (text unchanged)
  // when either is negative, count is 0 or the range passes the end. Both keep the block rule
  // of Assign: a text that shrinks far below its block gets a smaller one.
  bool Delete(int32_t position, int32_t count);

  // The number of characters Assign would copy.
  static int32_t ClampLength(const char* text, int32_t count);

  const char* c_str() const { return data_; }
  int32_t Length() const { return length_; }
  int32_t Capacity() const { return capacity_; }
  bool Empty() const { return length_ == 0; }
  std::string_view View() const { return {data_, static_cast<size_t>(length_)}; }
  std::string Str() const { return std::string(View()); }

 private:
  char* data_ = nullptr;
  int32_t length_ = 0;
  int32_t capacity_ = 0;
};

}  // namespace vellumora::util
