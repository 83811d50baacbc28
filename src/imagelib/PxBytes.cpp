/*
 * Helpers for reading exact byte counts and little-endian integers from a stream; each typed read
 * fails instead of leaving a partly filled value.
 */
#include "imagelib/PxBytes.h"

#include "imagelib/PxStream.h"

namespace vellumora::imagelib {

bool ReadExact(PxStream* stream, void* buffer, size_t n) {
  // A zero-length read succeeds without touching the stream.
  if (n == 0) return true;
  return stream->Read(buffer, 1, n) == n;
}

bool ReadU8(PxStream* stream, uint8_t* value) { return ReadExact(stream, value, 1); }

bool ReadU16(PxStream* stream, uint16_t* value) {
  uint8_t bytes[2];
  if (!ReadExact(stream, bytes, 2)) return false;
  *value = LoadU16(bytes);
  return true;
}

bool ReadU32(PxStream* stream, uint32_t* value) {
  uint8_t bytes[4];
  if (!ReadExact(stream, bytes, 4)) return false;
  *value = LoadU32(bytes);
  return true;
}

uint64_t RemainingBytes(PxStream* stream) {
  const int64_t size = stream->Size();
  const int64_t here = stream->Tell();
  // For example, size 100 at position 40 gives 60. An unknown size or position, or a position at
  // or past the end, gives 0.
  if (size < 0 || here < 0 || here >= size) return 0;
  return static_cast<uint64_t>(size - here);
}

}  // namespace vellumora::imagelib
