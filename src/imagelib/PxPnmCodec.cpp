/*
 * Reads and writes Netpbm images. Read takes the kind digit, the width, the height and, except for
 * bitmaps, the maximum value, and checks that the rest of the stream can hold the samples. It then
 * makes one plane per component and fills them from text numbers (P1 to P3) or from raw rows (P4
 * to P6). Write emits raw 8-bit grey or colour.
 */
#include "imagelib/PxPnmCodec.h"

#include <string>
#include <vector>

#include "imagelib/PxBytes.h"
#include "imagelib/PxFailure.h"
#include "imagelib/PxHeaderReader.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxStreamWriter.h"

namespace vellumora::imagelib {
namespace {

constexpr const char* kBad = "error: cannot load image data";

// The fewest bits whose largest value reaches max_value: 255 gives 8, 1000 gives 10, 65535 gives
// 16.
int BitsFor(uint32_t max_value) {
  int bits = 1;
  while ((uint32_t{1} << bits) - 1 < max_value) ++bits;
  return bits;
}

}  // namespace

bool PxPnmCodec::Recognise(const uint8_t* head, size_t n) {
  return n >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' &&
         PxHeaderReader::IsSpace(head[2]);
}

void PxPnmCodec::Read(PxStream* stream, const PxLimits& limits, PxComponentImage* image) {
  const uint64_t available = RemainingBytes(stream);
  PxHeaderReader parser(stream);
  if (parser.Get() != 'P') Raise(kBad);
  const int kind = parser.Get() - '0';
  if (kind < 1 || kind > 6) Raise(kBad);
  const bool bitmap = kind == 1 || kind == 4;
  const bool plain = kind <= 3;
  const int components = (kind == 3 || kind == 6) ? 3 : 1;
  const uint32_t width = parser.Number(0x7FFFFFFF);
  const uint32_t height = parser.Number(0x7FFFFFFF);
  // Bitmaps carry no maximum in their header and hold only the values 0 and 1.
  const uint32_t max_value = bitmap ? 1 : parser.Number(65535);
  if (width == 0 || height == 0 || max_value == 0) Raise(kBad);

  // Every sample takes at least a byte of a plain file; a row of a raw file its exact size.
  const int sample_bytes = max_value > 255 ? 2 : 1;
  // A P6 file 100 wide with maximum 255 needs 300 bytes a row; a P4 file 10 wide packs into 2
  // bytes a row.
  const uint64_t row_bytes =
      bitmap ? (uint64_t{width} + 7) / 8 : uint64_t{width} * components * sample_bytes;
  const uint64_t needed = plain ? uint64_t{width} * height * components : row_bytes * height;
  if (available < parser.Taken() || needed > available - parser.Taken()) Raise(kBad);

  for (int c = 0; c < components; ++c) {
    PxComponentPlane& plane =
        AddPlane(image, width, height, bitmap ? 1 : BitsFor(max_value), false, limits);
    plane.max_value = max_value;
  }
  std::vector<uint8_t> row(plain ? 0 : static_cast<size_t>(row_bytes));
  for (uint32_t y = 0; y < height; ++y) {
    if (!plain && parser.Read(row.data(), row.size()) != row.size()) Raise(kBad);
    for (uint32_t x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c) {
        int32_t value;
        if (kind == 1) {
          const int digit = parser.NextWord(false);  // digits need no space between them
          if (digit != '0' && digit != '1') Raise(kBad);
          value = '1' - digit;  // 1 is black in the file, white in the plane
        } else if (kind == 4) {
          // Raw bitmaps pack eight pixels a byte, the leftmost in the top bit; a set bit is black
          // and becomes 0.
          value = 1 - ((row[x / 8] >> (7 - x % 8)) & 1);
        } else if (plain) {
          value = static_cast<int32_t>(parser.Number(max_value));
        } else {
          const size_t at = (size_t{x} * components + c) * sample_bytes;
          value = sample_bytes == 2 ? (row[at] << 8) | row[at + 1] : row[at];
          // Raw samples above the declared maximum are pulled down to it; plain samples go to
          // Number with the maximum as its limit.
          if (static_cast<uint32_t>(value) > max_value) value = static_cast<int32_t>(max_value);
        }
        image->planes[c].samples[size_t{y} * width + x] = value;
      }
    }
  }
}

bool PxPnmCodec::Write(PxStream* stream, const PxImage& image, bool grey) {
  const auto width = static_cast<uint32_t>(image.Width());
  const int32_t height = image.Height();
  // Always a raw file with a maximum of 255: P5 with one byte a pixel for grey, P6 with three
  // otherwise.
  const std::string header = std::string(grey ? "P5\n" : "P6\n") + std::to_string(width) + " " +
                             std::to_string(height) + "\n255\n";
  PxStreamWriter writer(stream);
  writer.Bytes(header.data(), header.size());
  std::vector<uint8_t> row(size_t{width} * (grey ? 1 : 3));
  // The loop stops once the writer has failed, and Finish reports the outcome.
  for (int32_t y = height - 1; y >= 0 && writer.ok(); --y) {
    ImageRowSamples(image, y, grey, false, row.data());
    writer.Bytes(row.data(), row.size());
  }
  return writer.Finish();
}

}  // namespace vellumora::imagelib
