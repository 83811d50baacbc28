#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "util/BmpCheck.h"

namespace vellumora::render {

// The checked description of a device-independent bitmap: what its headers, bit masks and
// colour table say. Bitmaps of 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed or with bit
// fields (16 and 32 bits), stored bottom-up or top-down, and run-length encoded 4- and 8-bit
// bitmaps (bottom-up only) are understood.
struct DibFormat {
  int32_t width = 0;
  int32_t height = 0;  // number of rows, always positive
  bool bottom_up = true;
  uint16_t bit_count = 0;
  uint32_t compression = 0;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue, for 16 and 32 bits per pixel
  std::vector<uint32_t> palette;  // 0xFFRRGGBB, at most 2^bit_count entries
  size_t stride = 0;              // bytes of one stored row (padded to 4 bytes)
  size_t image_bytes = 0;         // stride x height; 0 for run-length data (any length)

  // Reads the header at the start of `header`: a 40-byte (or larger) information header, or
  // the 12-byte core header, followed by the bit masks (bit fields with a 40-byte header) and
  // the colour table. *header_bytes receives the bytes all of these take; in a packed bitmap
  // the pixel rows start there. Nothing is taken on trust: every size is checked against what
  // the span holds, and pictures above kMaxPixels are refused.
  static std::optional<DibFormat> Parse(std::span<const uint8_t> header, size_t* header_bytes,
                                        std::string* error);

  // The pixels as an opaque 32-bit image, top row first. A null image when `bits` is shorter
  // than the rows need. Colour indices beyond the colour table give black; pixels that
  // run-length data skips or never reaches take colour 0 of the table.
  QImage Decode(std::span<const uint8_t> bits) const;
  // Stored rows first .. first + count - 1 (storage order) of an uncompressed bitmap, `rows`
  // holding them one stride apart, into their places in an image of the bitmap's size and
  // Format_RGB32; so a bitmap can be decoded a few rows at a time. False (nothing written) when
  // the rows do not fit the bitmap or `rows` is shorter than they need.
  bool DecodeRows(std::span<const uint8_t> rows, int32_t first, int32_t count, QImage* image) const;

  static constexpr uint64_t kMaxPixels = util::kBmpMaxPixels;

 private:
  bool RunLength() const { return compression == 1 || compression == 2; }
  void DecodeRunLength(std::span<const uint8_t> bits, QImage* image) const;
};

}  // namespace vellumora::render
