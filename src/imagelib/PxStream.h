#pragma once

#include <cstddef>
#include <cstdint>

namespace vellumora::imagelib {

// Seek origins, as the C library numbers them.
inline constexpr int kSeekSet = 0;
inline constexpr int kSeekCur = 1;
inline constexpr int kSeekEnd = 2;

// The byte stream every codec reads and writes, with C-library semantics: item size and count,
// end-of-file and error indicators. Positions and sizes are 64-bit.
class PxStream {
 public:
  virtual ~PxStream() = default;

  // Releases the underlying resource when the stream owns it.
  virtual bool Close() = 0;
  // Number of whole items read or written.
  virtual size_t Read(void* buffer, size_t item_size, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t item_size, size_t count) = 0;
  virtual bool Seek(int64_t offset, int origin) = 0;
  virtual int64_t Tell() = 0;
  virtual int64_t Size() = 0;
  virtual bool Flush() = 0;
  virtual bool AtEnd() = 0;
  // Non-zero when the stream is in error.
  virtual int HasError() = 0;
  virtual bool PutByte(int value);
  // The next byte as 0 to 255, or -1.
  virtual int GetByte() = 0;
};

}  // namespace vellumora::imagelib
