#pragma once

#include <tiffio.h>

#include <memory>

#include "imagelib/PxLimits.h"

namespace vellumora::imagelib {

class PxStream;

// A libtiff handle over a PxStream through caller-supplied procedures. Its error and warning
// handlers belong to this handle: they print nothing and keep the last error's text. The
// handle closes itself when it goes away; it never closes the stream.
class PxTiffHandle {
 public:
  PxTiffHandle();
  ~PxTiffHandle();
  PxTiffHandle(const PxTiffHandle&) = delete;
  PxTiffHandle& operator=(const PxTiffHandle&) = delete;

  // Mode "r" or "w"; no single allocation of libtiff may exceed the limits' byte cap.
  bool Open(PxStream* stream, const char* mode, const PxLimits& limits);
  TIFF* get() const { return tif_; }
  bool IsOpen() const { return tif_ != nullptr; }
  // Writes what is pending (for a handle open for writing) and closes; false when the
  // pending data could not be written.
  bool Close();
  // The text of libtiff's last error on this handle ("" when none).
  const char* Message() const { return message_; }

  // What libtiff's procedures are given: the stream and where the file starts in it (TIFF
  // offsets count from there).
  struct Client;

 private:
  static int OnError(TIFF*, void* user_data, const char* module, const char* format,
                     va_list arguments);
  static int OnWarning(TIFF*, void*, const char*, const char*, va_list);

  TIFF* tif_ = nullptr;
  std::unique_ptr<Client> client_;
  PxStream* stream_ = nullptr;
  bool writing_ = false;
  char message_[256] = {};
};

}  // namespace vellumora::imagelib
