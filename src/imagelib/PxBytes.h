#pragma once

#include <cstddef>
#include <cstdint>

namespace vellumora::imagelib {

class PxStream;

// Little-endian fields in a byte buffer.
inline uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t LoadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t LoadI32(const uint8_t* p) { return static_cast<int32_t>(LoadU32(p)); }
inline void StoreU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Reads exactly n bytes; false on a short read.
bool ReadExact(PxStream* stream, void* buffer, size_t n);
// Typed little-endian reads that fail on a short read.
bool ReadU8(PxStream* stream, uint8_t* value);
bool ReadU16(PxStream* stream, uint16_t* value);
bool ReadU32(PxStream* stream, uint32_t* value);
// Bytes from the position to the end, 0 when the stream cannot tell.
uint64_t RemainingBytes(PxStream* stream);

// Writes typed little-endian fields and remembers whether any write fell short, so that an
// encoder checks once at the end.
class PxStreamWriter {
 public:
  explicit PxStreamWriter(PxStream* stream) : stream_(stream) {}
  void Bytes(const void* data, size_t n);
  void U8(uint8_t value) { Bytes(&value, 1); }
  void U16(uint16_t value);
  void U32(uint32_t value);
  // Pushes buffered data out and reports whether every write succeeded.
  bool Finish();
  bool ok() const { return ok_; }

 private:
  PxStream* stream_;
  bool ok_ = true;
};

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
