/*
 * Adapts a C-library FILE to PxStream by forwarding each call, and answers a failure value when no
 * handle is held. Failed writes, flushes, seeks and closes go through Note, which keeps the errno
 * of the first one.
 */
#include "imagelib/PxStdioStream.h"

#include <sys/types.h>

#include <cerrno>

namespace vellumora::imagelib {

// close_ is true only for a null handle, so a stream given an open FILE leaves it open.
PxStdioStream::PxStdioStream(FILE* file) : file_(file), close_(file == nullptr) {}

PxStdioStream::~PxStdioStream() {
  if (close_) Close();
}

bool PxStdioStream::Note(bool ok) {
  if (!ok && error_number_ == 0) error_number_ = errno;
  return ok;
}

bool PxStdioStream::Close() {
  if (file_ == nullptr || !close_) return true;
  const bool ok = Note(std::fclose(file_) == 0);
  // Cleared even when fclose fails, because the handle is not usable after fclose in either case.
  file_ = nullptr;
  return ok;
}

size_t PxStdioStream::Read(void* buffer, size_t item_size, size_t count) {
  if (file_ == nullptr) return 0;
  // Reads skip Note, so a short read at end of file is not kept as a failure.
  return std::fread(buffer, item_size, count, file_);
}

size_t PxStdioStream::Write(const void* buffer, size_t item_size, size_t count) {
  if (file_ == nullptr) return 0;
  const size_t written = std::fwrite(buffer, item_size, count, file_);
  Note(written == count);
  return written;
}

bool PxStdioStream::Seek(int64_t offset, int origin) {
  if (file_ == nullptr) return false;
  int whence = SEEK_SET;
  if (origin == kSeekCur) {
    whence = SEEK_CUR;
  } else if (origin == kSeekEnd) {
    whence = SEEK_END;
  } else if (origin != kSeekSet) {
    return false;
  }
  // A seek writes out what is buffered, and may fail as a write does.
  return Note(fseeko(file_, static_cast<off_t>(offset), whence) == 0);
}

int64_t PxStdioStream::Tell() {
  if (file_ == nullptr) return 0;
  return ftello(file_);
}

int64_t PxStdioStream::Size() {
  if (file_ == nullptr) return -1;
  // Finds the size by seeking to the end and back to the saved position; -1 when a position cannot
  // be read or the seek fails.
  const off_t here = ftello(file_);
  if (here < 0 || fseeko(file_, 0, SEEK_END) != 0) return -1;
  const off_t end = ftello(file_);
  fseeko(file_, here, SEEK_SET);
  return end;
}

bool PxStdioStream::Flush() { return file_ != nullptr && Note(std::fflush(file_) == 0); }

bool PxStdioStream::AtEnd() { return file_ == nullptr || std::feof(file_) != 0; }

int PxStdioStream::HasError() { return file_ == nullptr ? 1 : std::ferror(file_); }

bool PxStdioStream::PutByte(int value) {
  if (file_ == nullptr) return false;
  const int byte = value & 0xFF;
  // fputc returns the byte as an unsigned char, so success is checked against value & 0xFF.
  return Note(std::fputc(byte, file_) == byte);
}

int PxStdioStream::GetByte() { return file_ == nullptr ? -1 : std::fgetc(file_); }

}  // namespace vellumora::imagelib
