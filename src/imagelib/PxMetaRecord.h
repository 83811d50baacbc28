#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "imagelib/PxBytes.h"
#include "imagelib/PxFailure.h"

namespace vellumora::imagelib {

// One record of a metafile, already known to lie inside the file. Reads of its little-endian
// fields are checked against its size: a field beyond the end raises a failure, which the
// player takes as a record too short to use.
class PxMetaRecord {
 public:
  static constexpr const char* kTooShort = "metafile record too short";

  PxMetaRecord(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Size() const { return size_; }
  bool Holds(uint64_t offset, uint64_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }
  const uint8_t* At(uint64_t offset, uint64_t length) const {
    if (!Holds(offset, length)) Raise(kTooShort);
    return data_ + offset;
  }
  uint16_t U16(uint64_t offset) const { return LoadU16(At(offset, 2)); }
  int16_t I16(uint64_t offset) const { return static_cast<int16_t>(U16(offset)); }
  uint32_t U32(uint64_t offset) const { return LoadU32(At(offset, 4)); }
  int32_t I32(uint64_t offset) const { return static_cast<int32_t>(U32(offset)); }
  float F32(uint64_t offset) const {
    const uint32_t bits = U32(offset);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

}  // namespace vellumora::imagelib
