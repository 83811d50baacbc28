#pragma once

#include <cstddef>
#include <cstdint>

namespace vellumora::imagelib {

class PxStream;

// Reads a stream through a buffer of its own, for decoders that take bytes one at a time.
// Sync() puts the stream at the first byte not yet taken.
class PxByteReader {
 public:
  explicit PxByteReader(PxStream* stream, size_t buffer_size = 16384);
  ~PxByteReader();
  PxByteReader(const PxByteReader&) = delete;
  PxByteReader& operator=(const PxByteReader&) = delete;

  // The next byte, or -1 at the end of the data.
  int Get() {
    if (index_ < fill_) return buffer_[index_++];
    return Refill() ? buffer_[index_++] : -1;
  }
  // Copies up to n bytes; returns how many there were.
  size_t Read(uint8_t* out, size_t n);
  // Skips n bytes; false when the data ends first.
  bool Skip(uint64_t n);
  // True when no byte is left.
  bool AtEnd() { return index_ >= fill_ && !Refill(); }
  bool Sync();

 private:
  bool Refill();

  PxStream* stream_;
  uint8_t* buffer_;
  size_t capacity_;
  size_t fill_ = 0;
  size_t index_ = 0;
  int64_t start_;          // stream position when the reader was made
  uint64_t consumed_ = 0;  // bytes taken from the stream into the buffer before this fill
  bool ended_ = false;
};

}  // namespace vellumora::imagelib
