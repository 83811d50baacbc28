#pragma once

#include <cstddef>
#include <cstdint>

#include "imagelib/PxByteReader.h"

namespace vellumora::imagelib {

class PxStream;

// Reads the text headers of the netpbm and PGX formats (numbers between white space, '#'
// comments) and then their data, counting the bytes taken so that a size from the header can
// be compared with what is left. Damaged text raises a failure.
class PxHeaderReader {
 public:
  explicit PxHeaderReader(PxStream* stream) : reader_(stream) {}

  static bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  }
  int Get() {
    const int c = reader_.Get();
    if (c >= 0) ++taken_;
    return c;
  }
  // The next byte that is not white space (or a comment, where `comments`).
  int NextWord(bool comments);
  // The next decimal number, at most `largest`; the byte after it is taken too and must be
  // white space or the start of a comment.
  uint32_t Number(uint32_t largest);
  size_t Read(uint8_t* out, size_t n) {
    const size_t got = reader_.Read(out, n);
    taken_ += got;
    return got;
  }
  uint64_t Taken() const { return taken_; }

 private:
  PxByteReader reader_;
  uint64_t taken_ = 0;
};

}  // namespace vellumora::imagelib
