#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imagelib/ImageFormat.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"
#include "support/ChildProcess.h"

namespace vellumora::imagelib::testkit {

// Every format this library writes.
inline constexpr ImageFormat kWrittenFormats[] = {
    ImageFormat::kBmp,  ImageFormat::kGif, ImageFormat::kIco, ImageFormat::kTga, ImageFormat::kPcx,
    ImageFormat::kWbmp, ImageFormat::kJpg, ImageFormat::kPng, ImageFormat::kTif, ImageFormat::kJp2,
    ImageFormat::kJpc,  ImageFormat::kPgx, ImageFormat::kPnm, ImageFormat::kRas};

// Pixels as other programs see them: rows from the top, red, green, blue (and alpha) bytes.
struct Pixels {
  int width = 0;
  int height = 0;
  int channels = 3;  // 3 (RGB) or 4 (RGBA)
  std::vector<uint8_t> data;

  bool operator==(const Pixels&) const = default;
  // Where two pictures first differ, for a readable failure.
  std::string FirstDifference(const Pixels& other) const;
  Pixels WithoutAlpha() const;
};

// The image's colours; with alpha, the alpha plane as a fourth channel.
Pixels PixelsOf(const PxImage& image, bool with_alpha = false);

// Reads a PNM or PAM file (P1 to P7, maxval up to 65535) into RGB or RGBA pixels.
Pixels ReadPnm(const std::string& bytes);
std::string WritePpm(const Pixels& pixels);
// A black-and-white picture as a raw PBM file (white where the red channel is bright).
std::string WritePbm(const Pixels& pixels);

// A test picture: smooth ramps with a few sharp edges and runs, in colours or in at most
// `colours` palette entries.
Pixels TestPicture(int width, int height, int seed = 1);
// A picture of at most `colours` colours (up to 256), in runs and stripes.
Pixels FewColourPicture(int width, int height, int colours);
// A black-and-white picture.
Pixels MonoPicture(int width, int height);
// A palette image of the given depth whose pixels form runs and ramps.
void FillPaletteImage(PxImage* image, int seed = 1);
// A 24-bit image holding the picture.
void FillRgbImage(PxImage* image, const Pixels& pixels);

// Builds little-endian fixture files.
class ByteWriter {
 public:
  ByteWriter& U8(int v) { return Raw(std::string(1, static_cast<char>(v))); }
  ByteWriter& U16(int v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
  ByteWriter& U32(uint32_t v) {
    return U16(static_cast<int>(v & 0xFFFF)).U16(static_cast<int>(v >> 16));
  }
  ByteWriter& Raw(const std::string& data) {
    bytes += data;
    return *this;
  }
  ByteWriter& Bytes(std::initializer_list<int> values) {
    for (int v : values) U8(v);
    return *this;
  }
  ByteWriter& Zeros(size_t n) { return Raw(std::string(n, '\0')); }
  std::string bytes;
};

// A memory stream that takes only the first `limit` bytes written, like a full disk.
class FullStream : public PxMemStream {
 public:
  explicit FullStream(int64_t limit) : limit_(limit) {}
  size_t Write(const void* buffer, size_t item_size, size_t count) override {
    if (Size() + static_cast<int64_t>(item_size * count) > limit_) return 0;
    return PxMemStream::Write(buffer, item_size, count);
  }
  bool PutByte(int value) override { return Size() < limit_ && PxMemStream::PutByte(value); }

 private:
  int64_t limit_;
};

// Encodes and decodes through memory streams.
std::string EncodeToBytes(PxImage& image, ImageFormat type);
bool DecodeBytes(const std::string& bytes, ImageFormat type, PxImage* image);

// Runs a program with the bytes on standard input; the standard output, or an empty string
// with `error` set when it failed.
std::string Pipe(const std::vector<std::string>& argv, const std::string& input,
                 std::string* error);

// The ImageMagick convert program (not a wrapper in front of it), or "" when not installed.
std::string ImageMagick();

}  // namespace vellumora::imagelib::testkit

// Skips the running test when a program it needs is missing.
#define REQUIRE_PROGRAM(name)                                                                  \
  do {                                                                                         \
    if (!::vellumora::testing::HaveProgram(name)) GTEST_SKIP() << name << " is not installed"; \
  } while (0)
