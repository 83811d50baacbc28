/*
 * Owns one heap byte block, moved by handing over pointer and size, and freed by Free on
 * destruction or reassignment.
 */
#include "util/MemBlock.h"

#include <new>
#include <utility>

namespace vellumora::util {

MemBlock::~MemBlock() { Free(); }

MemBlock::MemBlock(MemBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MemBlock& MemBlock::operator=(MemBlock&& other) noexcept {
  if (this != &other) {
    Free();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

bool MemBlock::Resize(int32_t size) {
  // The same size with a block keeps the bytes; otherwise the old block goes, and a failed or
  // non-positive request leaves size 0.
  if (size != size_ || data_ == nullptr) {
    Free();
    if (size > 0) {
      data_ = new (std::nothrow) uint8_t[size]();
      if (data_ != nullptr) size_ = size;
    }
  }
  return data_ != nullptr;
}

void MemBlock::Free() {
  delete[] data_;
  data_ = nullptr;
  size_ = 0;
}

}  // namespace vellumora::util
