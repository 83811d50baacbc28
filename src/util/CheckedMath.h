#pragma once

#include <cstdint>

namespace vellumora::util {

// Size arithmetic on values taken from files: false instead of a wrapped result.
template <typename T>
[[nodiscard]] bool CheckedAdd(T a, T b, T* result) {
  return !__builtin_add_overflow(a, b, result);
}

template <typename T>
[[nodiscard]] bool CheckedMul(T a, T b, T* result) {
  return !__builtin_mul_overflow(a, b, result);
}

}  // namespace vellumora::util
