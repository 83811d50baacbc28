#include "imagelib/PxJpeg2000Header.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "imagelib/PxFailure.h"
#include "imagelib/PxStream.h"

namespace vellumora::imagelib {
namespace {

constexpr const char* kBad = "error: cannot load image data";
constexpr const char* kTooLarge = "PXIMAGE_MAX_MEMORY exceeded";
constexpr uint32_t kMaxComponents = 64;
// Measured against OpenJPEG 2.5: about 9.5 KiB per tile and 1.2 KiB per tile and component
// while the main header is read; rounded up so the estimate errs on the safe side.
constexpr uint64_t kBytesPerTile = 12 * 1024;
constexpr uint64_t kBytesPerTileComponent = 2 * 1024;
// The standard numbers tiles 0..65534.
constexpr uint64_t kMaxTiles = 65535;
constexpr int kMaxBoxes = 4096;
// SOC and the SIZ marker, its fixed fields (length included), three bytes per component.
constexpr size_t kSizFixed = 4 + 38;
constexpr size_t kSizBytes = kSizFixed + 3 * kMaxComponents;

uint32_t Be16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }
uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

bool ReadAll(PxStream* stream, uint8_t* buffer, size_t n) {
  return stream->Read(buffer, 1, n) == n;
}

// Moves the stream to the start of the jp2c box's contents; false when there is none.
bool FindCodeStreamBox(PxStream* stream) {
  uint8_t signature[12];
  if (!ReadAll(stream, signature, sizeof signature)) return false;
  for (int box = 0; box < kMaxBoxes; ++box) {
    uint8_t head[8];
    if (!ReadAll(stream, head, sizeof head)) return false;
    uint64_t length = Be32(head);
    uint64_t header = 8;
    if (length == 1) {
      uint8_t wide[8];
      if (!ReadAll(stream, wide, sizeof wide)) return false;
      length = (uint64_t{Be32(wide)} << 32) | Be32(wide + 4);
      header = 16;
    }
    if (Be32(head + 4) == 0x6A703263) return true;  // "jp2c"
    if (length == 0) return false;                  // the last box, and not the code stream
    if (length < header || length - header > uint64_t{INT64_MAX}) return false;
    if (!stream->Seek(static_cast<int64_t>(length - header), kSeekCur)) return false;
  }
  return false;
}

}  // namespace

bool PxJpeg2000Header::ParseCodeStream(const uint8_t* b, size_t n, PxJpeg2000Size* size) {
  if (n < kSizFixed || Be16(b) != 0xFF4F || Be16(b + 2) != 0xFF51) return false;
  const uint32_t length = Be16(b + 4);
  const uint32_t x1 = Be32(b + 8), y1 = Be32(b + 12);
  const uint32_t x0 = Be32(b + 16), y0 = Be32(b + 20);
  const uint32_t tile_w = Be32(b + 24), tile_h = Be32(b + 28);
  const uint32_t tile_x0 = Be32(b + 32), tile_y0 = Be32(b + 36);
  const uint32_t components = Be16(b + 40);
  if (components == 0 || length != 38 + 3 * components) return false;
  if (x0 >= x1 || y0 >= y1 || tile_w == 0 || tile_h == 0) return false;
  if (tile_x0 > x0 || tile_y0 > y0) return false;
  if (uint64_t{tile_x0} + tile_w <= x0 || uint64_t{tile_y0} + tile_h <= y0) return false;
  size->width = x1 - x0;
  size->height = y1 - y0;
  size->tiles = CeilDiv(x1 - tile_x0, tile_w) * CeilDiv(y1 - tile_y0, tile_h);
  size->components = components;
  size->max_precision = 0;
  // Only the components that fit the bytes read are looked at; too many are refused anyway.
  const size_t listed = std::min<size_t>(components, (n - kSizFixed) / 3);
  if (listed < components && components <= kMaxComponents) return false;
  for (size_t c = 0; c < listed; ++c) {
    const uint8_t* p = b + kSizFixed + 3 * c;
    if (p[1] == 0 || p[2] == 0) return false;
    size->max_precision = std::max<uint32_t>(size->max_precision, (p[0] & 0x7F) + 1u);
  }
  return true;
}

void PxJpeg2000Header::CheckSize(const PxJpeg2000Size& size, const PxLimits& limits) {
  if (size.components > kMaxComponents) Raise("error: too much components");
  if (size.max_precision > 16) Raise(kBad);
  if (uint64_t{size.width} * size.height > limits.max_pixels) Raise(kTooLarge);
  if (size.tiles > kMaxTiles) Raise(kBad);
  const uint64_t setup = size.tiles * (kBytesPerTile + kBytesPerTileComponent * size.components);
  if (setup > limits.max_bytes) Raise(kTooLarge);
}

void PxJpeg2000Header::Check(PxStream* stream, bool jp2, const PxLimits& limits) {
  const int64_t start = stream->Tell();
  std::array<uint8_t, kSizBytes> bytes{};
  size_t got = 0;
  if (!jp2 || FindCodeStreamBox(stream)) got = stream->Read(bytes.data(), 1, bytes.size());
  const bool sought = stream->Seek(start, kSeekSet);
  PxJpeg2000Size size;
  if (!sought || !ParseCodeStream(bytes.data(), got, &size)) Raise(kBad);
  CheckSize(size, limits);
}

}  // namespace vellumora::imagelib
