#include "imagelib/PxTiffHandle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "imagelib/PxMemStream.h"
#include "imagelib/PxStream.h"

namespace vellumora::imagelib {

// What libtiff's procedures are given. TIFF offsets count from where the file starts in the
// stream (`base`). The position and the end are followed here, so that the seek libtiff makes
// before every strip costs nothing when the stream is already there (a file stream would flush
// and ask the system each time).
struct PxTiffHandle::Client {
  PxStream* stream;
  int64_t base;
  int64_t position;
  int64_t end;
  const uint8_t* memory;  // the bytes of a memory stream being read, or null
};

namespace {

using Client = PxTiffHandle::Client;

Client* ClientOf(thandle_t handle) { return static_cast<Client*>(handle); }

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
  if (size <= 0) return 0;
  Client* client = ClientOf(handle);
  const size_t n = client->stream->Read(buffer, 1, static_cast<size_t>(size));
  client->position += static_cast<int64_t>(n);
  return static_cast<tmsize_t>(n);
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t size) {
  if (size <= 0) return 0;
  Client* client = ClientOf(handle);
  const size_t n = client->stream->Write(buffer, 1, static_cast<size_t>(size));
  client->position += static_cast<int64_t>(n);
  client->end = std::max(client->end, client->position);
  return static_cast<tmsize_t>(n);
}

toff_t SeekProc(thandle_t handle, toff_t offset, int origin) {
  constexpr auto kFailed = static_cast<toff_t>(-1);
  if (offset == kFailed || offset > static_cast<toff_t>(INT64_MAX / 2)) return kFailed;
  Client* client = ClientOf(handle);
  const auto signed_offset = static_cast<int64_t>(offset);
  int64_t target = client->base + signed_offset;
  if (origin == SEEK_CUR) target = client->position + signed_offset;
  if (origin == SEEK_END) target = client->end + signed_offset;
  if (target < client->base) return kFailed;
  if (target != client->position) {
    if (!client->stream->Seek(target, kSeekSet)) return kFailed;
    client->position = target;
  }
  return static_cast<toff_t>(target - client->base);
}

int CloseProc(thandle_t) { return 0; }

toff_t SizeProc(thandle_t handle) {
  const Client* client = ClientOf(handle);
  return static_cast<toff_t>(client->end - client->base);
}

// A memory stream being read is handed to libtiff whole, so that strips are decoded from it
// without a copy.
int MapProc(thandle_t handle, void** base, toff_t* size) {
  const Client* client = ClientOf(handle);
  if (client->memory == nullptr) return 0;
  *base = const_cast<uint8_t*>(client->memory + client->base);
  *size = static_cast<toff_t>(client->end - client->base);
  return 1;
}
void UnmapProc(thandle_t, void*, toff_t) {}

}  // namespace

PxTiffHandle::PxTiffHandle() = default;

PxTiffHandle::~PxTiffHandle() { Close(); }

int PxTiffHandle::OnError(TIFF*, void* user_data, const char* module, const char* format,
                          va_list arguments) {
  auto* self = static_cast<PxTiffHandle*>(user_data);
  char text[sizeof self->message_] = {};
  std::vsnprintf(text, sizeof text, format, arguments);
  std::snprintf(self->message_, sizeof self->message_, "%s%s%s", module ? module : "",
                module ? ": " : "", text);
  return 1;  // handled: nothing reaches libtiff's global handler
}

int PxTiffHandle::OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

bool PxTiffHandle::Open(PxStream* stream, const char* mode, const PxLimits& limits) {
  Close();
  message_[0] = '\0';
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (options == nullptr) return false;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(limits.max_bytes));
  TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, this);
  TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, this);
  const bool writing = mode[0] == 'w';
  const int64_t here = std::max<int64_t>(stream->Tell(), 0);
  const int64_t size = stream->Size();
  auto* memory = dynamic_cast<PxMemStream*>(stream);
  client_ =
      std::make_unique<Client>(Client{stream, here, here, std::max(size, here),
                                      !writing && memory != nullptr ? memory->Data() : nullptr});
  // "m" (no mapping) unless the bytes are in memory already.
  const char* full_mode = writing ? "wm" : client_->memory != nullptr ? "r" : "rm";
  tif_ = TIFFClientOpenExt("TIFF IMAGE", full_mode, client_.get(), ReadProc, WriteProc, SeekProc,
                           CloseProc, SizeProc, MapProc, UnmapProc, options);
  TIFFOpenOptionsFree(options);
  stream_ = stream;
  writing_ = writing;
  return tif_ != nullptr;
}

bool PxTiffHandle::Close() {
  if (tif_ == nullptr) return true;
  bool ok = true;
  if (writing_) ok = TIFFFlush(tif_) != 0;
  TIFFClose(tif_);
  tif_ = nullptr;
  if (writing_) ok = ok && stream_->Flush() && stream_->HasError() == 0;
  return ok;
}

}  // namespace vellumora::imagelib
