#pragma once

#include <cstdint>

#include "util/UtilObject.h"

namespace vellumora::util {

// An owned block of bytes. Empty means no block and size 0.
class MemBlock : public UtilObject {
 public:
  MemBlock() = default;
  ~MemBlock() override;
  MemBlock(const MemBlock&) = delete;
  MemBlock& operator=(const MemBlock&) = delete;
  MemBlock(MemBlock&& other) noexcept;
  MemBlock& operator=(MemBlock&& other) noexcept;

  // Gives the block the size; when it differs from the current one the old contents are gone
  // and the new block is zeroed. False when there is no block afterwards (size 0 or below, or
  // no memory).
  bool Resize(int32_t size);
  // Frees the block: no block, size 0.
  void Free();

  uint8_t* Data() { return data_; }
  const uint8_t* Data() const { return data_; }
  int32_t Size() const { return size_; }
  bool Empty() const { return data_ == nullptr; }

 private:
  uint8_t* data_ = nullptr;
  int32_t size_ = 0;
};

}  // namespace vellumora::util
