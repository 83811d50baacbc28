#include "imagelib/PxTiffHandle.h"

#include <cstdio>
#include <cstring>

#include "imagelib/PxStream.h"

namespace vellumora::imagelib {

struct PxTiffHandle::Client {
  PxStream* stream;
  int64_t base;
};

namespace {

using Client = PxTiffHandle::Client;

Client* ClientOf(thandle_t handle) { return static_cast<Client*>(handle); }

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
  if (size <= 0) return 0;
  return static_cast<tmsize_t>(
      ClientOf(handle)->stream->Read(buffer, 1, static_cast<size_t>(size)));
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t size) {
  if (size <= 0) return 0;
  return static_cast<tmsize_t>(
      ClientOf(handle)->stream->Write(buffer, 1, static_cast<size_t>(size)));
}

toff_t SeekProc(thandle_t handle, toff_t offset, int origin) {
  constexpr auto kFailed = static_cast<toff_t>(-1);
  if (offset == kFailed) return kFailed;
  const Client* client = ClientOf(handle);
  const auto signed_offset = static_cast<int64_t>(offset);
  const int64_t target = origin == SEEK_SET ? client->base + signed_offset : signed_offset;
  if (!client->stream->Seek(target, origin)) return kFailed;
  if (origin == SEEK_SET) return offset;
  const int64_t position = client->stream->Tell();
  return position < client->base ? kFailed : static_cast<toff_t>(position - client->base);
}

int CloseProc(thandle_t) { return 0; }

toff_t SizeProc(thandle_t handle) {
  const Client* client = ClientOf(handle);
  const int64_t size = client->stream->Size();
  return size < client->base ? 0 : static_cast<toff_t>(size - client->base);
}

int MapProc(thandle_t, void**, toff_t*) { return 0; }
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
  // "m": no memory mapping; the stream is read through its procedures only.
  const char* full_mode = mode[0] == 'w' ? "wm" : "rm";
  client_ = std::make_unique<Client>(Client{stream, stream->Tell() < 0 ? 0 : stream->Tell()});
  tif_ = TIFFClientOpenExt("TIFF IMAGE", full_mode, client_.get(), ReadProc, WriteProc, SeekProc,
                           CloseProc, SizeProc, MapProc, UnmapProc, options);
  TIFFOpenOptionsFree(options);
  stream_ = stream;
  writing_ = mode[0] == 'w';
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
