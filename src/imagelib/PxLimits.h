#pragma once

#include <cstdint>

namespace vellumora::imagelib {

// Caps on one image, so that a few bytes of header cannot make a decoder allocate gigabytes.
// Every image carries one (copied into the codec objects that decode for it); callers that
// need larger images raise it, the fuzz harnesses lower it.
struct PxLimits {
  uint64_t max_pixels = uint64_t{1} << 28;  // width x height
  uint64_t max_bytes = uint64_t{1} << 29;   // pixel block, plus alpha plane where one is made
  // Work a metafile's drawing may take (see PxRasterCanvas); 0 sizes it from the file and its
  // picture.
  uint64_t metafile_work = 0;
};

// Checked size arithmetic for every size taken from a file: false on overflow.
inline bool CheckedMul(uint64_t a, uint64_t b, uint64_t* out) {
  return !__builtin_mul_overflow(a, b, out);
}
inline bool CheckedAdd(uint64_t a, uint64_t b, uint64_t* out) {
  return !__builtin_add_overflow(a, b, out);
}

}  // namespace vellumora::imagelib
