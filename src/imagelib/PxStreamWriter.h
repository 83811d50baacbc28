#pragma once

#include <cstddef>
#include <cstdint>

namespace vellumora::imagelib {

class PxStream;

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

}  // namespace vellumora::imagelib
