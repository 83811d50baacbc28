/*
 * Turns fixed-width fields into bytes and passes them to the stream, dropping every write after
 * the first short one.
 */
#include "imagelib/PxStreamWriter.h"

#include "imagelib/PxBytes.h"
#include "imagelib/PxStream.h"

namespace vellumora::imagelib {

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
  // A failed flush or the stream's error indicator also counts, which catches errors in writes
  // that were still buffered.
  if (ok_ && (!stream_->Flush() || stream_->HasError() != 0)) ok_ = false;
  return ok_;
}

}  // namespace vellumora::imagelib
