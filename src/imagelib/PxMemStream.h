#pragma once

#include <cstdint>

#include "imagelib/PxStream.h"

namespace vellumora::imagelib {

// A stream over a memory buffer. Built over the caller's bytes it only reads them: the first
// write copies them into a buffer of its own. Built without bytes it owns a buffer that grows.
// A write the buffer cannot grow for fails, and the stream stays in error from then on, as a
// file stream does after a failed write.
class PxMemStream : public PxStream {
 public:
  explicit PxMemStream(const void* data = nullptr, int64_t size = 0);
  ~PxMemStream() override;
  PxMemStream(const PxMemStream&) = delete;
  PxMemStream& operator=(const PxMemStream&) = delete;

  bool Close() override;
  size_t Read(void* buffer, size_t item_size, size_t count) override;
  size_t Write(const void* buffer, size_t item_size, size_t count) override;
  bool Seek(int64_t offset, int origin) override;
  int64_t Tell() override;
  int64_t Size() override;
  bool Flush() override;
  bool AtEnd() override;
  int HasError() override;
  bool PutByte(int value) override;
  int GetByte() override;

  // Makes room for `needed` bytes; false when the buffer cannot grow.
  bool Reserve(int64_t needed);

  const uint8_t* Data() const { return buffer_; }
  int64_t Capacity() const { return capacity_; }

 private:
  // Bytes from the position to `end` are about to be written: grows the buffer and zero-fills a
  // gap left by a seek past the end.
  bool PrepareWrite(int64_t end);
  // A stream without bytes is an empty stream until it is closed.
  bool Usable() const { return buffer_ != nullptr || !closed_; }

  uint8_t* buffer_ = nullptr;
  int64_t size_ = 0;
  bool owns_ = false;
  int64_t position_ = 0;
  int64_t capacity_ = 0;
  bool closed_ = false;
  bool write_failed_ = false;
};

}  // namespace vellumora::imagelib
