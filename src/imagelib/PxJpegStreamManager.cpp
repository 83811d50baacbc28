/*
 * Connects libjpeg's decompressor and compressor to a PxStream through one malloc'd 4096-byte
 * buffer, used for reading or for writing. AttachSource or AttachDestination installs the static
 * callbacks. Each callback recovers the owning object from the manager pointer libjpeg hands back,
 * because that manager is the first member of Source or Destination. Reading refills the buffer
 * from the stream on demand. Writing hands each full buffer to the stream and, at termination,
 * writes the partial tail and flushes. Ready should be true before attaching, since every callback
 * uses the buffer.
 */
#include "imagelib/PxJpegStreamManager.h"

// clang-format off
#include <jerror.h>
// clang-format on

#include <cstdlib>

#include "imagelib/PxStream.h"

namespace vellumora::imagelib {

// A failed allocation leaves buffer_ null, which Ready reports; the owner pointers let the static
// callbacks find this object.
PxJpegStreamManager::PxJpegStreamManager(PxStream* stream)
    : stream_(stream), buffer_(static_cast<uint8_t*>(std::malloc(kBufferSize))) {
  source_.owner = this;
  destination_.owner = this;
}

PxJpegStreamManager::~PxJpegStreamManager() { std::free(buffer_); }

void PxJpegStreamManager::AttachSource(j_decompress_ptr cinfo) {
  source_.pub.init_source = InitSource;
  source_.pub.fill_input_buffer = FillInputBuffer;
  source_.pub.skip_input_data = SkipInputData;
  source_.pub.resync_to_restart = jpeg_resync_to_restart;
  source_.pub.term_source = TermSource;
  // An empty buffer makes libjpeg call FillInputBuffer before it reads its first byte.
  source_.pub.next_input_byte = nullptr;
  source_.pub.bytes_in_buffer = 0;
  cinfo->src = &source_.pub;
}

void PxJpegStreamManager::AttachDestination(j_compress_ptr cinfo) {
  destination_.pub.init_destination = InitDestination;
  destination_.pub.empty_output_buffer = EmptyOutputBuffer;
  destination_.pub.term_destination = TermDestination;
  cinfo->dest = &destination_.pub;
}

PxJpegStreamManager* PxJpegStreamManager::SourceOwner(j_decompress_ptr cinfo) {
  // This cast works because pub is Source's first member, so the manager's address is the Source's
  // address.
  return reinterpret_cast<Source*>(cinfo->src)->owner;
}

PxJpegStreamManager* PxJpegStreamManager::DestinationOwner(j_compress_ptr cinfo) {
  return reinterpret_cast<Destination*>(cinfo->dest)->owner;
}

void PxJpegStreamManager::InitSource(j_decompress_ptr cinfo) {
  // No byte has been read yet, so FillInputBuffer can tell an empty stream from one cut short.
  SourceOwner(cinfo)->start_of_file_ = true;
}

boolean PxJpegStreamManager::FillInputBuffer(j_decompress_ptr cinfo) {
  PxJpegStreamManager* self = SourceOwner(cinfo);
  size_t n = self->stream_->Read(self->buffer_, 1, kBufferSize);
  // Nothing at all to read is fatal. Running out later only warns.
  if (n == 0) {
    if (self->start_of_file_) ERREXIT(cinfo, JERR_INPUT_EMPTY);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    // An end-of-image marker lets the library finish the picture with what it has.
    self->buffer_[0] = 0xFF;
    self->buffer_[1] = JPEG_EOI;
    n = 2;
  }
  self->source_.pub.next_input_byte = self->buffer_;
  self->source_.pub.bytes_in_buffer = n;
  self->start_of_file_ = false;
  return TRUE;
}

void PxJpegStreamManager::SkipInputData(j_decompress_ptr cinfo, long num_bytes) {  // NOLINT
  // Zero or negative counts are ignored.
  if (num_bytes <= 0) return;
  jpeg_source_mgr* src = cinfo->src;
  auto remaining = static_cast<size_t>(num_bytes);
  // Example: skipping 5000 bytes with 100 buffered drops those 100, refills and drops 4096,
  // refills again, then advances 804 bytes into the new buffer.
  while (remaining > src->bytes_in_buffer) {
    remaining -= src->bytes_in_buffer;
    FillInputBuffer(cinfo);
  }
  src->next_input_byte += remaining;
  src->bytes_in_buffer -= remaining;
}

void PxJpegStreamManager::TermSource(j_decompress_ptr) {}

void PxJpegStreamManager::InitDestination(j_compress_ptr cinfo) {
  PxJpegStreamManager* self = DestinationOwner(cinfo);
  self->destination_.pub.next_output_byte = self->buffer_;
  self->destination_.pub.free_in_buffer = kBufferSize;
}

boolean PxJpegStreamManager::EmptyOutputBuffer(j_compress_ptr cinfo) {
  PxJpegStreamManager* self = DestinationOwner(cinfo);
  // Called only when the whole buffer is full, so exactly kBufferSize bytes must be written.
  if (self->stream_->Write(self->buffer_, 1, kBufferSize) != kBufferSize) {
    ERREXIT(cinfo, JERR_FILE_WRITE);
  }
  self->destination_.pub.next_output_byte = self->buffer_;
  self->destination_.pub.free_in_buffer = kBufferSize;
  return TRUE;
}

void PxJpegStreamManager::TermDestination(j_compress_ptr cinfo) {
  PxJpegStreamManager* self = DestinationOwner(cinfo);
  // The tail after the last full buffer; for example, 10000 bytes of output leave 10000 - 2 * 4096
  // = 1808 here.
  const size_t used = kBufferSize - self->destination_.pub.free_in_buffer;
  // Data that ended exactly on the buffer's end leaves nothing to write here.
  if (used > 0 && self->stream_->Write(self->buffer_, 1, used) != used) {
    ERREXIT(cinfo, JERR_FILE_WRITE);
  }
  // Flush and the stream's error flag catch failures that the writes themselves did not report.
  if (!self->stream_->Flush() || self->stream_->HasError() != 0) ERREXIT(cinfo, JERR_FILE_WRITE);
}

}  // namespace vellumora::imagelib
