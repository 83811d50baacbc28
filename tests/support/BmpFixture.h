#pragma once

// Builds small BMP files byte by byte for tests of the bitmap checks, loaders and tile cutting.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace vellumora::testing {

struct BmpFields {
  int32_t width = 4;
  int32_t height = 4;  // negative: top-down
  uint16_t bit_count = 8;
  uint32_t compression = 0;
  uint32_t clr_used = 0;
  uint32_t size_image = 0;
  uint32_t info_size = 40;
  int64_t palette_entries = -1;  // entries actually written; -1: as the header implies
  int64_t bits_offset = -1;      // -1: right after the masks and the palette
  int64_t pixel_bytes = -1;      // -1: stride x |height|
  bool masks = false;            // write three bit-field masks after the header
};

inline void PutLe(std::string& s, size_t at, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline int64_t FieldsStride(const BmpFields& fields) {
  return (int64_t{fields.width} * fields.bit_count + 31) / 32 * 4;
}

// pixel(line, byte) gives the byte at that offset of stored line `line` (storage order).
inline std::string MakeBmp(const BmpFields& fields,
                           const std::function<uint8_t(int, int)>& pixel = nullptr) {
  int64_t entries = fields.palette_entries;
  if (entries < 0) {
    entries = fields.clr_used != 0 ? fields.clr_used
                                   : (fields.bit_count <= 8 ? 1 << fields.bit_count : 0);
  }
  int64_t stride = FieldsStride(fields);
  int64_t abs_height = fields.height < 0 ? -int64_t{fields.height} : fields.height;
  int64_t pixel_bytes = fields.pixel_bytes >= 0 ? fields.pixel_bytes : stride * abs_height;
  int64_t header_end = 54 + (fields.masks ? 12 : 0) + 4 * entries;
  int64_t offset = fields.bits_offset >= 0 ? fields.bits_offset : header_end;
  int64_t size = std::max(header_end, offset) + pixel_bytes;
  std::string s(static_cast<size_t>(size), '\0');
  s[0] = 'B';
  s[1] = 'M';
  PutLe(s, 2, static_cast<uint64_t>(size), 4);
  PutLe(s, 10, static_cast<uint64_t>(offset), 4);
  PutLe(s, 14, fields.info_size, 4);
  PutLe(s, 18, static_cast<uint32_t>(fields.width), 4);
  PutLe(s, 22, static_cast<uint32_t>(fields.height), 4);
  PutLe(s, 26, 1, 2);
  PutLe(s, 28, fields.bit_count, 2);
  PutLe(s, 30, fields.compression, 4);
  PutLe(s, 34, fields.size_image, 4);
  PutLe(s, 46, fields.clr_used, 4);
  size_t at = 54;
  if (fields.masks) {
    PutLe(s, at, 0xF800, 4);
    PutLe(s, at + 4, 0x07E0, 4);
    PutLe(s, at + 8, 0x001F, 4);
    at += 12;
  }
  for (int64_t i = 0; i < entries; ++i) {  // a grey ramp
    uint8_t level = static_cast<uint8_t>(i * 255 / std::max<int64_t>(entries - 1, 1));
    s[at + 4 * i] = s[at + 4 * i + 1] = s[at + 4 * i + 2] = static_cast<char>(level);
  }
  if (pixel) {
    for (int64_t line = 0; line < abs_height; ++line) {
      for (int64_t b = 0; b < stride; ++b) {
        size_t pos = static_cast<size_t>(offset + line * stride + b);
        if (pos < s.size())
          s[pos] = static_cast<char>(pixel(static_cast<int>(line), static_cast<int>(b)));
      }
    }
  }
  return s;
}

// A bitmap as MakeBmp makes it whose rows hold nothing on disk (a sparse file of zeros after the
// headers and the colour table): a few kilobytes for a picture of any size.
inline void WriteSparseBmp(const std::string& path, BmpFields fields) {
  const int64_t rows = fields.height < 0 ? -int64_t{fields.height} : fields.height;
  const int64_t pixel_bytes = FieldsStride(fields) * rows;
  fields.pixel_bytes = 0;
  std::string head = MakeBmp(fields);
  const uint64_t size = head.size() + static_cast<uint64_t>(pixel_bytes);
  PutLe(head, 2, size, 4);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
  }
  std::filesystem::resize_file(path, size);
}

// The same bitmap as a plain one made by MakeBmp, written with a later information header
// (108 or 124 bytes, as ImageMagick and GIMP write them): the bit-field masks, when the plain
// file has them after its header, open the header's extension, followed by the alpha mask and
// the sRGB colour space; `gap` bytes lie between the colour table and the rows.
inline std::string WithLaterHeader(const std::string& plain, uint32_t header_size,
                                   uint32_t alpha_mask = 0, size_t gap = 0) {
  const auto field = [&](size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value |= static_cast<uint32_t>(static_cast<uint8_t>(plain[at + i])) << (8 * i);
    return value;
  };
  const bool masks = field(30) == 3;
  const size_t plain_table = 54 + (masks ? 12 : 0);
  const size_t plain_bits = field(10);
  std::string extension(header_size - 40, '\0');
  if (masks) extension.replace(0, 12, plain, 54, 12);
  PutLe(extension, 12, alpha_mask, 4);
  PutLe(extension, 16, 0x73524742, 4);                 // "sRGB"
  if (header_size >= 124) PutLe(extension, 68, 4, 4);  // intent: pictures
  std::string later = plain.substr(0, 54) + extension +
                      plain.substr(plain_table, plain_bits - plain_table) + std::string(gap, 'g') +
                      plain.substr(plain_bits);
  PutLe(later, 2, later.size(), 4);
  PutLe(later, 10, plain_bits - plain_table + 14 + header_size + gap, 4);
  PutLe(later, 14, header_size, 4);
  return later;
}

}  // namespace vellumora::testing
