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

}  // namespace vellumora::imagelib
