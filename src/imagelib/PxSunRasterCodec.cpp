/*
 * Reads and writes Sun raster images over a PxStream. Read parses the 32-byte big-endian header
 * and rejects any sizes that the remaining bytes cannot back, before any plane is allocated. It
 * then loads an RGB colour map or seeks past a raw one, pulls each padded row from RowSource, and
 * spreads the pixels into one or three planes. Write produces an uncompressed header with no map
 * and emits rows from the image's last row index down to zero.
 */
#include "imagelib/PxSunRasterCodec.h"

#include <vector>

#include "imagelib/PxByteReader.h"
#include "imagelib/PxBytes.h"
#include "imagelib/PxFailure.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxStream.h"
#include "imagelib/PxStreamWriter.h"

namespace vellumora::imagelib {
namespace {

constexpr const char* kBad = "error: cannot load image data";
constexpr uint32_t kMagic = 0x59A66A95;
constexpr uint32_t kTypeStandard = 1;
constexpr uint32_t kTypeEncoded = 2;
constexpr uint32_t kTypeRgb = 3;
constexpr uint32_t kMapNone = 0;
constexpr uint32_t kMapRgb = 1;
constexpr uint32_t kMapRaw = 2;
constexpr uint8_t kEscape = 0x80;

uint32_t LoadBigU32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void StoreBigU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Delivers the pixel bytes row by row, expanding the run-length code where there is one; a
// run may carry on into the next row.
class RowSource {
 public:
  // run_ and value_ outlive each call, so a run started in one row keeps filling the next row
  // before another byte is read.
  RowSource(PxStream* stream, bool encoded) : reader_(stream), encoded_(encoded) {}
  void Row(uint8_t* out, size_t n) {
    if (!encoded_) {
      if (reader_.Read(out, n) != n) Raise(kBad);
      return;
    }
    for (size_t i = 0; i < n; ++i) {
      if (run_ == 0) {
        const int c = reader_.Get();
        if (c < 0) Raise(kBad);
        value_ = static_cast<uint8_t>(c);
        run_ = 1;
        // The escape byte followed by 0 yields one literal escape byte; followed by a count and a
        // value it yields count + 1 copies, so 80 03 41 gives four bytes of 41.
        if (c == kEscape) {
          const int count = reader_.Get();
          if (count < 0) Raise(kBad);
          if (count != 0) {
            const int repeated = reader_.Get();
            if (repeated < 0) Raise(kBad);
            value_ = static_cast<uint8_t>(repeated);
            run_ = count + 1;
          }
        }
      }
      out[i] = value_;
      --run_;
    }
  }

 private:
  PxByteReader reader_;
  bool encoded_;
  uint8_t value_ = 0;
  int run_ = 0;
};

}  // namespace

bool PxSunRasterCodec::Recognise(const uint8_t* head, size_t n) {
  return n >= 4 && LoadBigU32(head) == kMagic;
}

void PxSunRasterCodec::Read(PxStream* stream, const PxLimits& limits, PxComponentImage* image) {
  uint8_t h[32];
  if (!ReadExact(stream, h, sizeof h) || LoadBigU32(h) != kMagic) Raise(kBad);
  const uint32_t width = LoadBigU32(h + 4);
  const uint32_t height = LoadBigU32(h + 8);
  const uint32_t depth = LoadBigU32(h + 12);
  const uint32_t type = LoadBigU32(h + 20);
  const uint32_t map_type = LoadBigU32(h + 24);
  const uint32_t map_length = LoadBigU32(h + 28);
  // Width and height must fit in 31 bits, a map type of none must have a zero length, and the map
  // cannot be longer than the bytes left in the stream.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
      (depth != 1 && depth != 8 && depth != 24 && depth != 32) || type > kTypeRgb ||
      map_type > kMapRaw || (map_type == kMapNone && map_length != 0) ||
      map_length > RemainingBytes(stream)) {
    Raise(kBad);
  }
  std::vector<uint8_t> map;
  uint32_t map_entries = 0;
  if (map_type == kMapRgb) {
    // The map stores all reds, then all greens, then all blues, so its length must split into
    // three equal parts of at most 256 entries each.
    if (map_length % 3 != 0 || map_length > 3 * 256) Raise(kBad);
    map.resize(map_length);
    if (!ReadExact(stream, map.data(), map.size())) Raise(kBad);
    map_entries = map_length / 3;
  } else if (map_type == kMapRaw && !stream->Seek(map_length, kSeekCur)) {
    Raise(kBad);
  }
  // Rows are padded to a multiple of 16 bits: width 3 at depth 8 is 24 bits, so (24 + 15) / 16 * 2
  // = 4 bytes.
  const uint64_t row_bytes = (uint64_t{width} * depth + 15) / 16 * 2;
  const bool encoded = type == kTypeEncoded;
  // Raw data must all be there; encoded data holds at most 255 bytes in each 3 it takes.
  const uint64_t remaining = RemainingBytes(stream);
  if ((!encoded && row_bytes * height > remaining) ||
      (encoded && row_bytes * height > remaining / 3 * 256 + 256)) {
    Raise(kBad);
  }

  // Indices through a colour map give colours, unless the map is all greys.
  bool grey_map = true;
  for (uint32_t i = 0; i < map_entries; ++i) {
    grey_map = grey_map && map[i] == map[map_entries + i] && map[i] == map[2 * map_entries + i];
  }
  // A map is applied only at depths of 8 or less, so a 24- or 32-bit file's map is read but
  // unused; unmapped 1-bit images get 1-bit planes.
  const bool mapped = map_entries > 0 && depth <= 8;
  const int components = (depth > 8 || (mapped && !grey_map)) ? 3 : 1;
  const int precision = depth == 1 && !mapped ? 1 : 8;
  for (int c = 0; c < components; ++c) AddPlane(image, width, height, precision, false, limits);

  RowSource source(stream, encoded);
  std::vector<uint8_t> row(static_cast<size_t>(row_bytes));
  const bool rgb_order = type == kTypeRgb;
  for (uint32_t y = 0; y < height; ++y) {
    source.Row(row.data(), row.size());
    const size_t base = size_t{y} * width;
    for (uint32_t x = 0; x < width; ++x) {
      if (depth <= 8) {
        const uint32_t index = depth == 1 ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x];
        if (!mapped) {
          // Without a map a set bit is black; 8-bit values are grey levels.
          image->planes[0].samples[base + x] = static_cast<int32_t>(depth == 1 ? 1 - index : index);
          continue;
        }
        // Indices past the end of the map take entry 0.
        const uint32_t i = index < map_entries ? index : 0;
        for (int c = 0; c < components; ++c) {
          image->planes[c].samples[base + x] = map[c * map_entries + i];
        }
        continue;
      }
      // Each 32-bit pixel skips its first byte; colour bytes are stored blue first unless the type
      // is RGB, hence the reversed index.
      const uint8_t* p = row.data() + size_t{x} * (depth / 8) + (depth == 32 ? 1 : 0);
      for (int c = 0; c < 3; ++c) {
        image->planes[c].samples[base + x] = rgb_order ? p[c] : p[2 - c];
      }
    }
  }
}

bool PxSunRasterCodec::Write(PxStream* stream, const PxImage& image, bool grey) {
  const auto width = static_cast<uint32_t>(image.Width());
  const auto height = static_cast<uint32_t>(image.Height());
  const uint32_t depth = grey ? 8 : 24;
  const uint64_t row_bytes = (uint64_t{width} * depth + 15) / 16 * 2;
  const uint64_t length = row_bytes * height;
  // The data length must fit the header's 32-bit field; failing here writes nothing.
  if (length > 0xFFFFFFFFu) return false;
  uint8_t h[32] = {};
  StoreBigU32(h, kMagic);
  StoreBigU32(h + 4, width);
  StoreBigU32(h + 8, height);
  StoreBigU32(h + 12, depth);
  // Map type and map length stay zero from the initialiser.
  StoreBigU32(h + 16, static_cast<uint32_t>(length));
  StoreBigU32(h + 20, kTypeStandard);
  PxStreamWriter writer(stream);
  writer.Bytes(h, sizeof h);
  std::vector<uint8_t> row(static_cast<size_t>(row_bytes), 0);
  // Rows go out from the highest index down to zero and stop once the writer fails; Finish reports
  // the final state.
  for (int32_t y = image.Height() - 1; y >= 0 && writer.ok(); --y) {
    ImageRowSamples(image, y, grey, true, row.data());
    writer.Bytes(row.data(), row.size());
  }
  return writer.Finish();
}

}  // namespace vellumora::imagelib
