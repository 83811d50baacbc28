#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "util/FixedText.h"

namespace vellumora::model {

// Every record begins with a 20-byte tag: its name, NUL-padded.
inline constexpr size_t kTagBytes = 20;

// A tag read from a file matches only when it holds the name followed by a NUL within its
// 20 bytes ("PLACEX" or a tag without a NUL does not).
inline bool TagIs(const char (&tag)[kTagBytes], const char* name) {
  return util::FixedTextEquals(tag, name);
}

// Equality of doubles as stored bytes (so -0.0 differs from 0.0 and a NaN equals itself), for
// the comparisons that treat records as bytes.
inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <typename T, size_t N>
bool SameArray(const T (&a)[N], const T (&b)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if constexpr (std::is_same_v<T, double>) {
      if (!SameBits(a[i], b[i])) return false;
    } else {
      if (!(a[i] == b[i])) return false;
    }
  }
  return true;
}

}  // namespace vellumora::model
