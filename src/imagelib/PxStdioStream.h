#pragma once

#include <cstdio>

#include "imagelib/PxStream.h"

namespace vellumora::imagelib {

// A stream over a C-library FILE. A stream built over the caller's open handle never closes it.
class PxStdioStream : public PxStream {
 public:
  explicit PxStdioStream(FILE* file);
  ~PxStdioStream() override;
  PxStdioStream(const PxStdioStream&) = delete;
  PxStdioStream& operator=(const PxStdioStream&) = delete;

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

  // The system's reason (an errno value) for the first write, flush, seek or close that
  // failed; 0 when none did.
  int ErrorNumber() const { return error_number_; }

 private:
  // Keeps errno as the reason when `ok` is false and no earlier failure gave one.
  bool Note(bool ok);

  FILE* file_;
  bool close_;
  int error_number_ = 0;
};

}  // namespace vellumora::imagelib
