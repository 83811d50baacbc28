// Decode and encode by type code, type detection and saving to a path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "imagelib/PxCodecTable.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxStdioStream.h"

namespace vellumora::imagelib {
namespace {

constexpr const char* kDecodeUnknown = "Decode: Unknown or wrong format";
constexpr const char* kEncodeUnknown = "Encode: Unknown format";

std::string NotAvailable(const char* direction, ImageFormat type) {
  return std::string(direction) + ": " + ImageFormatName(type) + " format not available";
}

// A new file beside `path` that no one else uses, made with the usual permissions. Its name does
// not grow with the target's, so it fits the folder however long the target's name is.
int CreateTemporaryBeside(const std::string& path, std::string* temporary) {
  static std::atomic<unsigned> counter{0};
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporary =
        folder + ".pximage-" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".tmp";
    const int fd = open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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
  // A link, a FIFO, a device or a folder at the path would be replaced by the rename.
  struct stat existing {};
  if (lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    SetLastError("Can't replace image file");
    return false;
  }
  std::string temporary;
  const int fd = CreateTemporaryBeside(path, &temporary);
  if (fd < 0) return false;
  FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(temporary.c_str());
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
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    SetLastError("Can't replace image file");
    ok = false;
  }
  if (!ok) unlink(temporary.c_str());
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
