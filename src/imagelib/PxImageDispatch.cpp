// Decode and encode by type code, type detection and saving to a path.
#include <unistd.h>

#include <cstdio>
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

bool PxImage::SaveFile(const std::string& path, ImageFormat type) {
  util::ReplacingFile target(path);
  if (!target.Begin()) return false;
  // The stream writes through a descriptor of its own onto the temporary file, which the
  // replacing file still holds for what follows the writing.
  const int fd = dup(target.File().Descriptor());
  FILE* file = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (file == nullptr) {
    if (fd >= 0) close(fd);
    return false;
  }
  // Encoders write rows and strips of a few kilobytes: fewer, larger writes.
  std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
  bool ok = false;
  {
    PxStdioStream stream(file);
    ok = EncodeStream(&stream, type);
    if (ok && (!stream.Flush() || stream.HasError() != 0)) {
      SetLastError("Error writing image file");
      ok = false;
    }
  }
  if (std::fclose(file) != 0 && ok) {
    SetLastError("Error writing image file");
    ok = false;
  }
  if (ok && !target.Commit()) {
    SetLastError(("Can't replace image file: " + target.Error()).c_str());
    ok = false;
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
