/*
 * Reads and writes PGX single-component images. Read checks the signature and byte order, parses
 * an optional sign and the precision, then the width and height, refuses sizes the rest of the
 * stream cannot hold, and unpacks each row into a signed plane. Write emits unsigned 8-bit samples
 * under a matching header.
 */
#include "imagelib/PxPgxCodec.h"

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

}  // namespace

bool PxPgxCodec::Recognise(const uint8_t* head, size_t n) {
  return n >= 3 && head[0] == 'P' && head[1] == 'G' && PxHeaderReader::IsSpace(head[2]);
}

void PxPgxCodec::Read(PxStream* stream, const PxLimits& limits, PxComponentImage* image) {
  const uint64_t available = RemainingBytes(stream);
  PxHeaderReader header(stream);
  if (header.Get() != 'P' || header.Get() != 'G') Raise(kBad);
  const int first = header.NextWord(false);
  const int second = header.Get();
  // ML marks the most significant byte first and LM the least; any other pair fails.
  const bool big_endian = first == 'M' && second == 'L';
  if (!big_endian && !(first == 'L' && second == 'M')) Raise(kBad);
  // An optional sign, then the precision, the width and the height.
  int c = header.NextWord(false);
  bool is_signed = false;
  uint32_t precision = 0;
  if (c == '+' || c == '-') {
    is_signed = c == '-';
    precision = header.Number(16);
  } else if (c >= '0' && c <= '9') {
    precision = static_cast<uint32_t>(c - '0');
    for (c = header.Get(); c >= '0' && c <= '9'; c = header.Get()) {
      precision = precision * 10 + static_cast<uint32_t>(c - '0');
      if (precision > 16) Raise(kBad);
    }
    if (!PxHeaderReader::IsSpace(c)) Raise(kBad);
  } else {
    Raise(kBad);
  }
  const uint32_t width = header.Number(0x7FFFFFFF);
  const uint32_t height = header.Number(0x7FFFFFFF);
  if (precision < 1 || precision > 16) Raise(kBad);
  const int bytes = precision > 8 ? 2 : 1;
  const uint64_t row_bytes = uint64_t{width} * bytes;
  // The samples are measured against what remains of the stream before any plane is made; for
  // example 640 x 480 at precision 12 takes 2 bytes a sample, 614400 bytes in all.
  if (available < header.Taken() || row_bytes * height > available - header.Taken()) {
    Raise(kBad);
  }
  PxComponentPlane& plane =
      AddPlane(image, width, height, static_cast<int>(precision), is_signed, limits);
  const uint32_t mask = (1u << precision) - 1;
  const uint32_t sign = 1u << (precision - 1);
  std::vector<uint8_t> row(static_cast<size_t>(row_bytes));
  for (uint32_t y = 0; y < height; ++y) {
    if (header.Read(row.data(), row.size()) != row.size()) Raise(kBad);
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = row.data() + size_t{x} * bytes;
      uint32_t v = bytes == 1 ? p[0] : big_endian ? (p[0] << 8) | p[1] : (p[1] << 8) | p[0];
      v &= mask;
      int32_t sample = static_cast<int32_t>(v);
      // Signed samples are two's complement in precision bits: with precision 12, mask 0xFFF and
      // sign 0x800, a stored 0xFFF becomes 4095 - 4096 = -1.
      if (is_signed && (v & sign) != 0) sample -= static_cast<int32_t>(mask) + 1;
      plane.samples[size_t{y} * width + x] = sample;
    }
  }
}

bool PxPgxCodec::Write(PxStream* stream, const PxImage& image) {
  const auto width = static_cast<uint32_t>(image.Width());
  const std::string header =
      "PG ML + 8 " + std::to_string(width) + " " + std::to_string(image.Height()) + "\n";
  PxStreamWriter writer(stream);
  writer.Bytes(header.data(), header.size());
  std::vector<uint8_t> row(width);
  // Rows are written only while the writer is still fine; Finish reports whether everything went
  // out.
  for (int32_t y = image.Height() - 1; y >= 0 && writer.ok(); --y) {
    ImageRowSamples(image, y, true, false, row.data());
    writer.Bytes(row.data(), row.size());
  }
  return writer.Finish();
}

}  // namespace vellumora::imagelib
