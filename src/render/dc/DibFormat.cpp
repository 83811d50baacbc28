/*
 * Reads a bitmap information header and its colour table into a DibFormat, then converts pixel
 * data into an opaque RGB32 QImage. Parse must succeed first: it fixes width, row count,
 * orientation, bit depth, channel masks, palette and row stride. Decode sends uncompressed data to
 * DecodeRows and run-length data to DecodeRunLength. DecodeRows can also be called on its own, a
 * slice of stored rows at a time, into an image the caller created. Channel turns masked 16- and
 * 32-bit pixels into 8-bit red, green and blue.
 */
#include "render/dc/DibFormat.h"

#include <bit>

#include "util/BmpCheck.h"
#include "util/LittleEndian.h"

namespace vellumora::render {
namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
// Header sizes: the short 12-byte form, the 40-byte form, and a 52-byte form whose three channel
// masks sit inside the header.
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kHeaderWithMasksSize = 52;

// Callers have checked that the span holds the field.
uint16_t Le16(std::span<const uint8_t> data, size_t at) { return util::LoadU16(data.data() + at); }
uint32_t Le32(std::span<const uint8_t> data, size_t at) { return util::LoadU32(data.data() + at); }

// Fills in the reason only when the caller asked for one, and returns nullopt so each check can
// end in `return Fail(...)`.
std::optional<DibFormat> Fail(std::string* error, const char* text) {
  if (error != nullptr) *error = text;
  return std::nullopt;
}

// Scales a masked channel to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  // The shift is the mask's count of trailing zeros, and max is the mask shifted down; for 0x7C00
  // that is shift 10 and max 31.
  explicit Channel(uint32_t m) : mask(m) {
    if (mask != 0) {
      shift = std::countr_zero(mask);
      max = mask >> shift;
    }
  }
  // Rounds to the nearest 8-bit value: channel value 31 of 31 gives 255, and 16 gives (4080 + 15)
  // / 31 = 132. The 64-bit product cannot overflow even for a full 32-bit mask.
  uint32_t Of(uint32_t pixel) const {
    if (max == 0) return 0;
    uint64_t value = (pixel & mask) >> shift;
    return static_cast<uint32_t>((value * 255 + max / 2) / max);
  }
};

}  // namespace

std::optional<DibFormat> DibFormat::Parse(std::span<const uint8_t> header, size_t* header_bytes,
                                          std::string* error) {
  if (header.size() < 4) return Fail(error, "The bitmap header is truncated");
  uint32_t header_size = Le32(header, 0);
  DibFormat format;
  int64_t height = 0;
  uint16_t planes = 0;
  uint32_t colors_used = 0;
  size_t entry_size = 4;
  size_t at = 0;
  // The short header stores width and height as unsigned 16-bit values, so such a bitmap always
  // comes out bottom-up. Its colour entries are 3 bytes each.
  if (header_size == kCoreHeaderSize) {
    if (header.size() < kCoreHeaderSize) return Fail(error, "The bitmap header is truncated");
    format.width = Le16(header, 4);
    height = Le16(header, 6);
    planes = Le16(header, 8);
    format.bit_count = Le16(header, 10);
    entry_size = 3;
    at = kCoreHeaderSize;
  } else if (header_size >= kInfoHeaderSize) {
    if (header.size() < header_size) return Fail(error, "The bitmap header is truncated");
    format.width = static_cast<int32_t>(Le32(header, 4));
    height = static_cast<int32_t>(Le32(header, 8));
    planes = Le16(header, 12);
    format.bit_count = Le16(header, 14);
    format.compression = Le32(header, 16);
    colors_used = Le32(header, 32);
    at = header_size;
  } else {
    return Fail(error, "The bitmap header has an unknown size");
  }

  if (planes != 1) return Fail(error, "The bitmap must have one plane");
  switch (format.bit_count) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return Fail(error, "The bitmap has an unsupported number of bits per pixel");
  }
  const bool supported =
      format.compression == kBiRgb ||
      (format.compression == kBiBitfields && (format.bit_count == 16 || format.bit_count == 32)) ||
      (format.compression == kBiRle8 && format.bit_count == 8) ||
      (format.compression == kBiRle4 && format.bit_count == 4);
  if (!supported) return Fail(error, "The bitmap is compressed in an unsupported way");
  if (format.width <= 0 || height == 0) return Fail(error, "The bitmap has no pixels");
  if (format.RunLength() && height < 0)
    return Fail(error, "A run-length encoded bitmap cannot be stored top-down");
  format.bottom_up = height > 0;
  // The magnitude is taken in 64 bits, so negating the most negative 32-bit height cannot
  // overflow.
  int64_t rows = height > 0 ? height : -height;
  if (static_cast<uint64_t>(format.width) * static_cast<uint64_t>(rows) > kMaxPixels)
    return Fail(error, "The bitmap is too large");
  format.height = static_cast<int32_t>(rows);

  if (format.compression == kBiBitfields) {
    // Masks come from offset 40 when the header is large enough to contain them. Otherwise they
    // follow the header, where they take the place of the start of the colour table.
    size_t masks_at = header_size >= kHeaderWithMasksSize ? kInfoHeaderSize : at;
    if (header.size() < masks_at + 12) return Fail(error, "The bitmap's bit masks are missing");
    for (int i = 0; i < 3; ++i) format.masks[i] = Le32(header, masks_at + 4 * i);
    if (masks_at == at) at += 12;
  } else if (format.bit_count == 16) {
    format.masks[0] = 0x7C00;
    format.masks[1] = 0x03E0;
    format.masks[2] = 0x001F;
  } else if (format.bit_count == 32) {
    format.masks[0] = 0xFF0000;
    format.masks[1] = 0x00FF00;
    format.masks[2] = 0x0000FF;
  }

  uint64_t entries = colors_used;
  // An 8-bit bitmap that declares 0 colours gets 256 entries (1024 bytes); deeper bitmaps that
  // declare 0 have no table.
  if (entries == 0 && format.bit_count <= 8) entries = uint64_t{1} << format.bit_count;
  // The subtraction cannot wrap: each branch above has checked that `at` lies within the header.
  if (entries * entry_size > header.size() - at)
    return Fail(error, "The bitmap's colour table is truncated");
  if (format.bit_count <= 8) {
    // The palette keeps at most 2^bit_count entries, but `at` skips every declared entry. A 4-bit
    // bitmap declaring 20 colours keeps 16 and skips 80 bytes.
    uint64_t used = std::min<uint64_t>(entries, uint64_t{1} << format.bit_count);
    format.palette.reserve(used);
    for (uint64_t i = 0; i < used; ++i) {
      size_t e = at + i * entry_size;
      format.palette.push_back(0xFF000000u | static_cast<uint32_t>(header[e + 2]) << 16 |
                               static_cast<uint32_t>(header[e + 1]) << 8 | header[e]);
    }
  }
  at += entries * entry_size;

  uint64_t stride = static_cast<uint64_t>(util::BmpRowStride(format.width, format.bit_count));
  format.stride = stride;
  // Run-length data has no length known in advance, so it gets no minimum size.
  format.image_bytes = format.RunLength() ? 0 : stride * static_cast<uint64_t>(rows);
  if (header_bytes != nullptr) *header_bytes = at;
  return format;
}

QImage DibFormat::Decode(std::span<const uint8_t> bits) const {
  // Rejects pixel data shorter than rows × stride before allocating anything.
  if (width <= 0 || height <= 0 || bits.size() < image_bytes) return QImage();
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return image;
  if (RunLength()) {
    DecodeRunLength(bits, &image);
  } else {
    DecodeRows(bits, 0, height, &image);
  }
  return image;
}

bool DibFormat::DecodeRows(std::span<const uint8_t> rows, int32_t first, int32_t count,
                           QImage* image) const {
  // Testing `first > height - count` instead of `first + count > height` keeps the check free of
  // overflow. The image must already have the bitmap's exact size and format.
  if (RunLength() || first < 0 || count < 0 || first > height - count || image == nullptr ||
      image->width() != width || image->height() != height ||
      image->format() != QImage::Format_RGB32 ||
      rows.size() / stride < static_cast<size_t>(count)) {
    return false;
  }
  auto color_at = [this](uint32_t index) -> uint32_t {
    return index < palette.size() ? palette[index] : 0xFF000000u;
  };
  Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  for (int32_t stored = first; stored < first + count; ++stored) {
    // `stored` counts rows in file order, so for a bottom-up bitmap the first stored row lands on
    // the image's last line.
    const int32_t y = bottom_up ? height - 1 - stored : stored;
    const uint8_t* row = rows.data() + static_cast<size_t>(stored - first) * stride;
    auto* out = reinterpret_cast<uint32_t*>(image->scanLine(y));
    switch (bit_count) {
      case 1:
        // Pixels fill each byte from the high bit down: x = 9 reads byte 1 shifted right by 6.
        for (int32_t x = 0; x < width; ++x) out[x] = color_at((row[x >> 3] >> (7 - (x & 7))) & 1);
        break;
      case 4:
        for (int32_t x = 0; x < width; ++x)
          out[x] = color_at((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4);
        break;
      case 8:
        for (int32_t x = 0; x < width; ++x) out[x] = color_at(row[x]);
        break;
      case 16:
        for (int32_t x = 0; x < width; ++x) {
          // 16-bit pixels are little-endian; the masks pick the channels out of them.
          uint32_t p = static_cast<uint32_t>(row[2 * x] | row[2 * x + 1] << 8);
          out[x] = 0xFF000000u | red.Of(p) << 16 | green.Of(p) << 8 | blue.Of(p);
        }
        break;
      case 24:
        for (int32_t x = 0; x < width; ++x) {
          const uint8_t* p = row + 3 * x;
          out[x] = 0xFF000000u | static_cast<uint32_t>(p[2]) << 16 |
                   static_cast<uint32_t>(p[1]) << 8 | p[0];
        }
        break;
      case 32:
        for (int32_t x = 0; x < width; ++x) {
          const uint8_t* b = row + 4 * x;
          uint32_t p = util::LoadU32(b);
          out[x] = 0xFF000000u | red.Of(p) << 16 | green.Of(p) << 8 | blue.Of(p);
        }
        break;
    }
  }
  return true;
}

// Pairs of (count, index) repeat an index, or the nibble pair of RLE4 alternately; a zero count
// escapes: 0 ends the row, 1 ends the bitmap, 2 moves right and up by the next two bytes, 3 and
// more give that many literal indices padded to a 16-bit boundary. Everything outside the
// bitmap is dropped; data that ends early leaves the rest at colour 0.
void DibFormat::DecodeRunLength(std::span<const uint8_t> bits, QImage* image) const {
  // Pixels that the data never sets keep the first palette colour, or opaque black when there is
  // no palette.
  const uint32_t background = palette.empty() ? 0xFF000000u : palette[0];
  image->fill(background);
  const bool four = compression == kBiRle4;
  int64_t x = 0;
  // Rows count from the bottom, so the image line is height - 1 - row.
  int64_t row = 0;  // from the bottom
  auto put = [&](uint32_t index) {
    if (x < width && row < height) {
      auto* line = reinterpret_cast<uint32_t*>(image->scanLine(static_cast<int>(height - 1 - row)));
      line[x] = index < palette.size() ? palette[index] : 0xFF000000u;
    }
    ++x;
  };
  size_t at = 0;
  // Decoding stops when fewer than two bytes are left or when a row moves past the top.
  while (at + 1 < bits.size() && row < height) {
    const uint8_t count = bits[at];
    const uint8_t value = bits[at + 1];
    at += 2;
    if (count > 0) {
      // A repeat run stops at the right edge; anything left over is dropped.
      for (int i = 0; i < count && x < width; ++i)
        put(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {
      x = 0;
      ++row;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (at + 1 >= bits.size()) break;
      x += bits[at];
      // The two bytes after escape 2 move right by the first and up by the second. A move past the
      // top ends the loop.
      row += bits[at + 1];
      at += 2;
    } else {
      // Literal runs use one byte per index, or one byte per two indices in RLE4, padded to even:
      // 5 RLE4 indices take 3 bytes plus 1 of padding.
      const size_t bytes = four ? (value + 1u) / 2 : value;
      if (at + bytes > bits.size()) break;
      for (int i = 0; i < value; ++i)
        put(four ? ((i % 2 == 0) ? bits[at + i / 2] >> 4 : bits[at + i / 2] & 0x0F) : bits[at + i]);
      at += bytes + (bytes % 2);
    }
  }
}

}  // namespace vellumora::render
