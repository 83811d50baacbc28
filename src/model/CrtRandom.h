#pragma once

#include <cstdint>

namespace vellumora::model {

// The pseudo-random sequence of the run-time library the original program was built with:
// state = state x 214013 + 2531011 (mod 2^32), value = bits 16..30 of the state. It starts at
// state 1 and is never reseeded, so every run draws the same values in the same order and a
// Format project prints the same texts label for label as it always did.
//
// One generator serves the whole process: the program owns it and hands it to whatever draws
// from it (the Format text generation). Tests start a fresh one or Reset it.
class CrtRandom {
 public:
  static constexpr int32_t kMax = 32767;

  // The next value, 0..kMax.
  int32_t Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int32_t>((state_ >> 16) & 0x7FFFu);
  }
  // Back to the state of a fresh process.
  void Reset() { state_ = 1; }

 private:
  uint32_t state_ = 1;
};

}  // namespace vellumora::model
