// pxconvert [-q QUALITY] [-c OPTION] [-s SCALE] INPUT OUTPUT TYPE [FRAME]: decodes INPUT with type
// detection (FRAME picks a frame or page where the format has several) and encodes it to
// OUTPUT with type code TYPE (1-15). QUALITY (0-255) is the JPEG and JPEG-2000 quality and
// TIFF's JPEG quality; OPTION is the codec option (TIFF compression to write, JPEG option
// bits); SCALE is the JPEG decoder's scale denominator.
//
// Exit 0 when OUTPUT was written. Any failure exits 1 with the reason on stderr ("can't read
// INPUT: ...", "can't write OUTPUT: ..."), running out of memory included: INPUT must be a
// regular file no larger than a picture within the image library's caps takes, and FRAME a
// frame it has. A run stopped by SIGINT, SIGTERM or SIGHUP leaves no temporary file beside
// OUTPUT, and a file size limit fails the write instead of ending the tool.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "InterruptCleanup.h"
#include "imagelib/ImageFormat.h"
#include "imagelib/PxFailure.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxLimits.h"
#include "imagelib/PxMemStream.h"
#include "util/AllocationFailure.h"
#include "util/SaveTarget.h"

namespace {

using vellumora::imagelib::ImageFormat;
using vellumora::imagelib::PxImage;
using vellumora::imagelib::PxLimits;
using vellumora::imagelib::PxMemStream;

constexpr const char* kUsage =
    "usage: pxconvert [-q QUALITY] [-c OPTION] [-s SCALE] INPUT OUTPUT TYPE [FRAME]";

// The largest input read. A picture within the library's caps has a pixel block of at most
// max_bytes; its file may hold the samples in twice that (16 bits a sample, a run-length code
// at its worst), with headers, palettes and metadata beside them.
constexpr uint64_t kMaxInputBytes = 2 * PxLimits{}.max_bytes + (uint64_t{64} << 20);

bool ParseNumber(const char* text, int64_t low, int64_t high, int64_t* value) {
  errno = 0;
  char* end = nullptr;
  *value = std::strtoll(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && *value >= low && *value <= high;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

struct Settings {
  int64_t quality = -1;  // -1: the image's own
  int64_t option = -1;
  int64_t scale = 0;
};

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// The whole input, or the reason it cannot be had. Only a regular file is read: opened without
// waiting (a FIFO nobody writes to would hold the tool in open), and its size checked before a
// byte is read.
std::optional<std::vector<char>> ReadInput(const char* path, std::string* reason) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    *reason = std::string("not a regular file (") + KindOf(info.st_mode) + ")";
    return std::nullopt;
  }
  const auto size = static_cast<uint64_t>(info.st_size);
  if (size > kMaxInputBytes) {
    *reason = "larger than the " + std::to_string(kMaxInputBytes) +
              " bytes a picture within the image library's caps takes";
    return std::nullopt;
  }
  std::optional<std::vector<char>> bytes = vellumora::util::UnlessAllocationFails(
      [&] { return std::vector<char>(static_cast<size_t>(size)); });
  if (!bytes) {
    *reason = vellumora::imagelib::kNotEnoughMemory;
    return std::nullopt;
  }
  size_t done = 0;
  while (done < bytes->size()) {
    const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *reason = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) {
      *reason = "the file shrank while it was read";
      return std::nullopt;
    }
    done += static_cast<size_t>(n);
  }
  return bytes;
}

// How many frames or pages the bytes hold as the decoders see them (one for a format of single
// pictures); 0 when no decoder takes them.
int32_t FrameCount(const std::vector<char>& bytes) {
  PxImage probe(ImageFormat::kNone);
  probe.Info().escape = -1;  // the header is enough
  PxMemStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
  if (!probe.DecodeStream(&stream, ImageFormat::kNone)) return 0;
  return std::max(probe.Info().frame_count, 1);
}

std::string NoSuchFrame(const char* input, int64_t frame, int32_t frames) {
  return std::string("can't read ") + input + ": it has no frame " + std::to_string(frame) +
         (frames == 1 ? ", only frame 0" : ", only frames 0 to " + std::to_string(frames - 1));
}

int Run(int argc, char** argv) {
  Settings settings;
  int first = 1;
  while (first + 1 < argc && argv[first][0] == '-' && std::strlen(argv[first]) == 2) {
    const char flag = argv[first][1];
    const char* value = argv[first + 1];
    bool ok = false;
    if (flag == 'q') ok = ParseNumber(value, 0, 255, &settings.quality);
    if (flag == 'c') ok = ParseNumber(value, 0, 0x7FFFFFFF, &settings.option);
    if (flag == 's') ok = ParseNumber(value, 0, 255, &settings.scale);
    if (!ok) return Fail(std::string("bad option ") + argv[first] + " " + value);
    first += 2;
  }
  const int positional = argc - first;
  if (positional != 3 && positional != 4) return Fail(kUsage);
  const char* input_path = argv[first];
  const char* output_path = argv[first + 1];
  int64_t type = 0;
  int64_t frame = 0;
  if (!ParseNumber(argv[first + 2], 1, 15, &type)) {
    return Fail("TYPE must be a type code from 1 to 15");
  }
  if (positional == 4 && !ParseNumber(argv[first + 3], 0, 0x7FFFFFFF, &frame)) {
    return Fail("FRAME must be a frame number from 0");
  }
  // The output is written as the program writes its files (SaveFile decides where); a name it
  // refuses is told with the reason before the input is read.
  const vellumora::util::SaveTarget target = vellumora::util::DecideSaveTarget(output_path);
  if (!target.Allowed())
    return Fail(std::string("can't write ") + output_path + ": " + target.refusal);

  std::string reason;
  const std::optional<std::vector<char>> bytes = ReadInput(input_path, &reason);
  if (!bytes) return Fail(std::string("can't read ") + input_path + ": " + reason);
  PxImage image(ImageFormat::kNone);
  image.Info().frame = static_cast<int32_t>(frame);
  image.Info().jpeg_scale = static_cast<uint8_t>(settings.scale);
  if (settings.option >= 0) image.Info().codec_option = static_cast<int32_t>(settings.option);
  PxMemStream stream(bytes->data(), static_cast<int64_t>(bytes->size()));
  if (!image.DecodeStream(&stream, ImageFormat::kNone) || !image.IsValid()) {
    // A decoder of several frames refuses one past its last; say so rather than what it said.
    if (frame > 0 && !image.OutOfMemory()) {
      const int32_t frames = FrameCount(*bytes);
      if (frames > 0 && frame >= frames) return Fail(NoSuchFrame(input_path, frame, frames));
    }
    return Fail(std::string("can't read ") + input_path + ": " + image.LastError());
  }
  // A format of single pictures decodes its one picture whatever frame is asked for.
  const int32_t frames = std::max(image.Info().frame_count, 1);
  if (frame >= frames) return Fail(NoSuchFrame(input_path, frame, frames));
  image.SetLastError("");
  // The option asked for wins over the one a decoder reported (TIFF's compression).
  if (settings.option >= 0) image.Info().codec_option = static_cast<int32_t>(settings.option);
  if (settings.quality >= 0) image.Info().quality = static_cast<uint8_t>(settings.quality);

  vellumora::util::SaveReport report;
  const bool saved = vellumora::devtools::SaveUnderInterrupts(report, [&](auto* told) {
    return image.SaveFile(output_path, static_cast<ImageFormat>(type), told);
  });
  if (!saved) return Fail(std::string("can't write ") + output_path + ": " + report.error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  vellumora::devtools::InstallInterruptCleanup();
  // Past a file size limit a write fails (EFBIG) and is reported, instead of a signal ending
  // the tool.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    const std::optional<int> code =
        vellumora::util::UnlessAllocationFails([&] { return Run(argc, argv); });
    return code ? *code : Fail(vellumora::imagelib::kNotEnoughMemory);
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
}
