#pragma once

#include <cstddef>
#include <cstdint>

namespace vellumora::util {

inline constexpr int32_t kBmpFileHeaderBytes = 14;
inline constexpr int32_t kBmpInfoHeaderBytes = 40;
// The later information headers that Linux programs write (ImageMagick, GIMP): the 40 bytes
// above, then the bit-field masks and colour-space fields.
inline constexpr int32_t kBmpV4HeaderBytes = 108;
inline constexpr int32_t kBmpV5HeaderBytes = 124;
inline constexpr int32_t kBmpHeadersBytes = kBmpFileHeaderBytes + kBmpInfoHeaderBytes;
inline constexpr int32_t kBmpMaskBytes = 12;
inline constexpr uint32_t kBmpCompressionRgb = 0;
inline constexpr uint32_t kBmpCompressionBitfields = 3;
// The most pixels a bitmap may have: what the drawing converts a picture into takes 4 bytes a
// pixel, so 2^26 pixels (8192 x 8192) cost 256 MiB there. A larger bitmap could be held but
// never drawn, so every loader refuses it as it reads the headers.
inline constexpr uint64_t kBmpMaxPixels = uint64_t{1} << 26;

// The first 40 bytes of the information header, decoded field by field.
struct BmpInfoHeader {
  uint32_t size = 0;
  int32_t width = 0;
  int32_t height = 0;  // positive: rows stored bottom-up; negative: top-down
  uint16_t planes = 0;
  uint16_t bit_count = 0;
  uint32_t compression = 0;
  uint32_t size_image = 0;
  int32_t x_pels_per_meter = 0;
  int32_t y_pels_per_meter = 0;
  uint32_t clr_used = 0;
  uint32_t clr_important = 0;
};

// Where the parts of a checked BMP file lie within its bytes.
struct BmpLayout {
  BmpInfoHeader info;
  int32_t color_entries = 0;  // 4 bytes each, starting at color_table_offset
  int32_t color_table_offset = 0;
  int32_t bits_offset = 0;  // first pixel row in storage order
  int32_t row_stride = 0;   // bytes of one stored row (a multiple of 4)
  int32_t abs_height = 0;
  bool has_masks = false;  // BI_BITFIELDS: red, green, blue masks at byte 54
  uint32_t masks[3] = {0, 0, 0};
};

// Colour table entries of an information header: clr_used when non-zero, else 2^bits for 8
// bits or fewer, else none.
int64_t BmpColorTableEntries(const BmpInfoHeader& info);
// Bytes of one stored pixel row: width x bits rounded up to a multiple of 4 bytes.
int64_t BmpRowStride(int64_t width, int64_t bit_count);

// The checks every bitmap loader applies to a whole file held in memory: "BM", an information
// header of 40, 108 or 124 bytes, a positive width, a non-zero height, at most kBmpMaxPixels
// pixels, 1/4/8/16/24/32 bits per pixel, no compression (bit fields for 16 and 32 bits), a colour
// table of at most 2^bits (at most 256) entries, and pixel data starting at the file's bits offset,
// past the headers and the colour table, holding every row. The masks of a bit-field picture follow
// a 40-byte header and open the larger ones, so they lie at byte 54 either way. Sizes are computed
// without overflow. Fills the layout on success.
bool CheckBmp(const uint8_t* data, size_t size, BmpLayout* layout);

// Whether a file passes the checks with the 40-byte header: the layout the program keeps in
// memory, which the loaders take byte for byte. A file with a larger header is rewritten.
bool IsPlainBmp(const uint8_t* data, size_t size);

// Bytes at the start of a file enough for CheckBmpHeaders (the headers and bit-field masks).
inline constexpr int32_t kBmpHeadBytes = kBmpFileHeaderBytes + kBmpV5HeaderBytes;
// The same checks made from the file's first bytes (head, head_size of them: at least
// kBmpHeadBytes, or the whole file when it is shorter) and its size, before the rest is read.
// end: where the last pixel row ends, the bytes a loader needs.
bool CheckBmpHeaders(const uint8_t* head, size_t head_size, int64_t file_size, BmpLayout* layout,
                     int64_t* end);

}  // namespace vellumora::util
