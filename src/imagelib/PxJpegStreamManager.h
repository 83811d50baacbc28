#pragma once

// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdint>

namespace vellumora::imagelib {

class PxStream;

// libjpeg's source and destination managers over a PxStream, through a 4096-byte buffer. A
// stream that ends early gives libjpeg an end-of-image marker after its warning; a failed write
// raises libjpeg's write error (which ends in the codec's error exit).
class PxJpegStreamManager {
 public:
  explicit PxJpegStreamManager(PxStream* stream);
  ~PxJpegStreamManager();
  PxJpegStreamManager(const PxJpegStreamManager&) = delete;
  PxJpegStreamManager& operator=(const PxJpegStreamManager&) = delete;

  // False when the buffer could not be had.
  bool Ready() const { return buffer_ != nullptr; }
  void AttachSource(j_decompress_ptr cinfo);
  void AttachDestination(j_compress_ptr cinfo);

 private:
  static constexpr size_t kBufferSize = 4096;

  // Each libjpeg manager first, so that the library's pointer leads back to its owner.
  struct Source {
    jpeg_source_mgr pub;
    PxJpegStreamManager* owner;
  };
  struct Destination {
    jpeg_destination_mgr pub;
    PxJpegStreamManager* owner;
  };

  static PxJpegStreamManager* SourceOwner(j_decompress_ptr cinfo);
  static PxJpegStreamManager* DestinationOwner(j_compress_ptr cinfo);
  static void InitSource(j_decompress_ptr cinfo);
  static boolean FillInputBuffer(j_decompress_ptr cinfo);
  static void SkipInputData(j_decompress_ptr cinfo, long num_bytes);  // NOLINT: libjpeg's type
  static void TermSource(j_decompress_ptr cinfo);
  static void InitDestination(j_compress_ptr cinfo);
  static boolean EmptyOutputBuffer(j_compress_ptr cinfo);
  static void TermDestination(j_compress_ptr cinfo);

  Source source_{};
  Destination destination_{};
  PxStream* stream_;
  uint8_t* buffer_;
  bool start_of_file_ = true;
};

}  // namespace vellumora::imagelib
