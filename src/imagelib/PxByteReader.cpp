/*
 * Buffers a PxStream for byte-at-a-time decoders. Get, Read, Skip and AtEnd take bytes from the
 * buffer and call Refill when it runs dry. consumed_ plus index_ is always how far past start_ the
 * reader has taken data, which lets Sync seek the stream back to the first unused byte.
 */
#include "imagelib/PxByteReader.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "imagelib/PxStream.h"

namespace vellumora::imagelib {

PxByteReader::PxByteReader(PxStream* stream, size_t buffer_size)
    : stream_(stream),
      buffer_(static_cast<uint8_t*>(std::malloc(buffer_size))),
      capacity_(buffer_size),
      start_(stream->Tell()) {
  // An allocation failure becomes std::bad_alloc, so a constructed reader always has a buffer.
  if (buffer_ == nullptr) throw std::bad_alloc();
}

PxByteReader::~PxByteReader() { std::free(buffer_); }

bool PxByteReader::Refill() {
  // After one empty read, ended_ stops the reader from asking the stream again.
  if (ended_) return false;
  // The previous fill counts in full before it is replaced, which keeps consumed_ + index_ as the
  // offset from start_.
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
  // A negative Tell at construction means the position was unknown, so there is nowhere to seek
  // back to.
  if (start_ < 0) return false;
  return stream_->Seek(start_ + static_cast<int64_t>(consumed_ + index_), kSeekSet);
}

}  // namespace vellumora::imagelib
