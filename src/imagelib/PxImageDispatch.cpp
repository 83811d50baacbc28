// Decode and encode by type code, type detection and saving to a path.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "imagelib/PxCodecTable.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxStdioStream.h"
#include "util/ReplacingFile.h"

namespace vellumora::imagelib {
namespace {

constexpr const char* kDecodeUnknown = "Decode: Unknown or wrong format";
constexpr const char* kEncodeUnknown = "Encode: Unknown format";

std::string NotAvailable(const char* direction, ImageFormat type) {
  return std::string(direction) + ": " + ImageFormatName(type) + " format not available";
}

}  // namespace

bool PxImage::DecodeStream(PxStream* stream, ImageFormat type) {
  if (type != ImageFormat::kNone) {
    const PxCodecEntry* codec = FindCodec(type);
    if (codec == nullptr) {
      SetLastError(kDecodeUnknown);
      return false;
    }
    if (codec->decode == nullptr) {
      SetLastError(NotAvailable("Decode", type).c_str());
      return false;
    }
    return codec->decode(*this, stream, type);
  }
  if (stream == nullptr) {
    SetLastError(kDecodeUnknown);
    return false;
  }
  const int64_t start = stream->Tell();
  const int32_t frame_count = info_.frame_count;
  for (const PxDetectionStep& step : DetectionOrder()) {
    const PxCodecEntry* codec = FindCodec(step.codec);
    if (codec->decode == nullptr) continue;
    if (codec->decode(*this, stream, step.asked)) return true;
    // A decoder that ran out of memory, or found the metafile too complex, had taken the file
    // for its own: no other format is tried, and the reason stays.
    if (DecodeFailedOnItsOwnFile()) {
      info_.frame_count = frame_count;
      return false;
    }
    stream->Seek(start, kSeekSet);
  }
  // The single tries leave nothing behind.
  info_.frame_count = frame_count;
  SetLastError(kDecodeUnknown);
  return false;
}

bool PxImage::EncodeStream(PxStream* stream, ImageFormat type) {
  const PxCodecEntry* codec = FindCodec(type);
  if (codec == nullptr) {
    SetLastError(kEncodeUnknown);
    return false;
  }
  if (codec->encode == nullptr) {
    SetLastError(NotAvailable("Encode", type).c_str());
    return false;
  }
  return codec->encode(*this, stream, type);
}

bool PxImage::SaveFile(const std::string& path, ImageFormat type, util::SaveReport* report) {
  util::SaveReport unused;
  util::SaveReport& told = report != nullptr ? *report : unused;
  told.error.clear();
  bool named = false;
  const bool saved = Guarded([&] {
    util::ReplacingFile target(path);
    if (!target.Begin()) {
      told.error = target.Error();
      return false;
    }
    if (told.temporary) told.temporary(target.File().Name().c_str());
    named = true;
    if (!WriteThrough(target.File().Descriptor(), type, &told.error)) return false;
    if (!target.Commit()) {
      told.error = target.Error();
      SetLastError(("Can't replace image file: " + told.error).c_str());
      return false;
    }
    return true;
  });  // an abandoned temporary file is removed here, before the report hears it is gone
  if (!saved && told.error.empty()) told.error = LastError();
  if (named && told.temporary) told.temporary("");
  return saved;
}

bool PxImage::WriteThrough(int descriptor, ImageFormat type, std::string* error) {
  // The stream writes through a descriptor of its own onto the temporary file, which the
  // replacing file still holds for what follows the writing.
  const int fd = dup(descriptor);
  std::unique_ptr<FILE, int (*)(FILE*)> file(fd < 0 ? nullptr : fdopen(fd, "wb"), std::fclose);
  if (file == nullptr) {
    *error = std::strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  // Encoders write rows and strips of a few kilobytes: fewer, larger writes.
  std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 16);
  PxStdioStream stream(file.get());
  bool ok = EncodeStream(&stream, type);
  if (ok && (!stream.Flush() || stream.HasError() != 0)) {
    SetLastError("Error writing image file");
    ok = false;
  }
  const int written_errno = stream.ErrorNumber();
  const bool closed = std::fclose(file.release()) == 0;
  if (ok && !closed) {
    SetLastError("Error writing image file");
    ok = false;
  }
  if (!ok) {
    // The encoder's text (without the line end some carry), and the system's reason when a
    // write failed.
    const int reason = written_errno != 0 ? written_errno : closed ? 0 : errno;
    *error = LastError();
    while (!error->empty() && std::isspace(static_cast<unsigned char>(error->back()))) {
      error->pop_back();
    }
    if (reason != 0) *error += std::string(": ") + std::strerror(reason);
  }
  return ok;
}

bool PxImage::CheckEncodeArgs(PxStream* stream) {
  if (stream == nullptr) {
    SetLastError("null file handler");
    return false;
  }
  if (block_ == nullptr) {
    SetLastError("null image!!!");
    return false;
  }
  return true;
}

}  // namespace vellumora::imagelib
