#include "imagelib/PxBytes.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "imagelib/PxStream.h"

namespace vellumora::imagelib {

bool ReadExact(PxStream* stream, void* buffer, size_t n) {
  if (n == 0) return true;
  return stream->Read(buffer, 1, n) == n;
}

bool ReadU8(PxStream* stream, uint8_t* value) { return ReadExact(stream, value, 1); }

bool ReadU16(PxStream* stream, uint16_t* value) {
  uint8_t bytes[2];
  if (!ReadExact(stream, bytes, 2)) return false;
  *value = LoadU16(bytes);
  return true;
}

bool ReadU32(PxStream* stream, uint32_t* value) {
  uint8_t bytes[4];
  if (!ReadExact(stream, bytes, 4)) return false;
  *value = LoadU32(bytes);
  return true;
}

uint64_t RemainingBytes(PxStream* stream) {
  const int64_t size = stream->Size();
  const int64_t here = stream->Tell();
  if (size < 0 || here < 0 || here >= size) return 0;
  return static_cast<uint64_t>(size - here);
}

void PxStreamWriter::Bytes(const void* data, size_t n) {
  if (!ok_ || n == 0) return;
  if (stream_->Write(data, 1, n) != n) ok_ = false;
}

void PxStreamWriter::U16(uint16_t value) {
  uint8_t bytes[2];
  StoreU16(bytes, value);
  Bytes(bytes, 2);
}

void PxStreamWriter::U32(uint32_t value) {
  uint8_t bytes[4];
  StoreU32(bytes, value);
  Bytes(bytes, 4);
}

bool PxStreamWriter::Finish() {
  if (ok_ && (!stream_->Flush() || stream_->HasError() != 0)) ok_ = false;
  return ok_;
}

PxByteReader::PxByteReader(PxStream* stream, size_t buffer_size)
    : stream_(stream),
      buffer_(static_cast<uint8_t*>(std::malloc(buffer_size))),
      capacity_(buffer_size),
      start_(stream->Tell()) {
  if (buffer_ == nullptr) throw std::bad_alloc();
}

PxByteReader::~PxByteReader() { std::free(buffer_); }

bool PxByteReader::Refill() {
  if (ended_) return false;
  consumed_ += fill_;
  fill_ = stream_->Read(buffer_, 1, capacity_);
  index_ = 0;
  if (fill_ == 0) ended_ = true;
  return fill_ > 0;
}

size_t PxByteReader::Read(uint8_t* out, size_t n) {
  size_t done = 0;
  while (done < n) {
    if (index_ >= fill_ && !Refill()) break;
    size_t take = fill_ - index_;
    if (take > n - done) take = n - done;
    std::memcpy(out + done, buffer_ + index_, take);
    index_ += take;
    done += take;
  }
  return done;
}

bool PxByteReader::Skip(uint64_t n) {
  while (n > 0) {
    if (index_ >= fill_ && !Refill()) return false;
    uint64_t take = fill_ - index_;
    if (take > n) take = n;
    index_ += static_cast<size_t>(take);
    n -= take;
  }
  return true;
}

bool PxByteReader::Sync() {
  if (start_ < 0) return false;
  return stream_->Seek(start_ + static_cast<int64_t>(consumed_ + index_), kSeekSet);
}

}  // namespace vellumora::imagelib
