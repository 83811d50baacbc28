#include "imagelib/PxImageWBMP.h"

#include <vector>

#include "imagelib/PxBytes.h"
#include "imagelib/PxStream.h"
#include "imagelib/PxStreamWriter.h"

namespace vellumora::imagelib {
namespace {

constexpr int32_t kLargestSide = 255;

// A multi-byte integer: 7 bits a byte, most significant first, high bit set on all but the
// last byte. -1 when the data ends, -2 when the value does not fit in 31 bits.
int64_t ReadMultiByte(PxStream* stream) {
  int64_t value = 0;
  for (int i = 0; i < 5; ++i) {
    const int byte = stream->GetByte();
    if (byte < 0) return -1;
    value = (value << 7) | (byte & 0x7F);
    if ((byte & 0x80) == 0) return value <= INT32_MAX ? value : -2;
  }
  return -2;
}

void WriteMultiByte(PxStreamWriter& writer, uint32_t value) {
  uint8_t bytes[5];
  int n = 0;
  do {
    bytes[n++] = static_cast<uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (n-- > 0) writer.U8(static_cast<uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
}

}  // namespace

bool PxImageWBMP::Decode(PxStream* stream) {
  if (stream == nullptr) return false;
  return Guarded([&] { return DecodeBody(stream); });
}

bool PxImageWBMP::DecodeBody(PxStream* stream) {
  uint8_t type_and_header[2];
  if (!ReadExact(stream, type_and_header, 2)) Raise("Not a WBMP");
  // Type 0 has no extension headers.
  if (type_and_header[0] != 0 || (type_and_header[1] & 0x80) != 0) Raise("Unsupported WBMP type");
  const int64_t width = ReadMultiByte(stream);
  const int64_t height = width < 0 ? width : ReadMultiByte(stream);
  if (width == -1 || height == -1) Raise("Not a WBMP");
  if (width <= 0 || height <= 0) Raise("Corrupted WBMP");
  if (info_.escape == -1) {
    header_.width = static_cast<int32_t>(width);
    header_.height = static_cast<int32_t>(height);
    SetLastError("output dimensions returned");
    return true;
  }
  CreateOrRaise(static_cast<int32_t>(width), static_cast<int32_t>(height), 1, ImageFormat::kWbmp);
  MakeGreyPalette();
  const size_t row_bytes = (static_cast<size_t>(width) + 7) / 8;
  for (int32_t y = Height() - 1; y >= 0; --y) {
    // No signature guards this format: a file without all its rows is not taken for one.
    if (!ReadExact(stream, RowPointer(y), row_bytes)) Raise("Corrupted WBMP");
  }
  return true;
}

bool PxImageWBMP::Encode(PxStream* stream) {
  if (!CheckEncodeArgs(stream)) return false;
  if (header_.bit_count != 1 || Width() > kLargestSide || Height() > kLargestSide) {
    SetLastError("Can't save this image as WBMP");
    return false;
  }
  // Set bits are white: a palette whose first entry is the brighter is written inverted.
  const bool invert = CompareLuminance(PaletteEntry(0), PaletteEntry(1)) > 0;
  PxStreamWriter writer(stream);
  writer.U8(0);
  writer.U8(0);
  WriteMultiByte(writer, static_cast<uint32_t>(Width()));
  WriteMultiByte(writer, static_cast<uint32_t>(Height()));
  const size_t row_bytes = (static_cast<size_t>(Width()) + 7) / 8;
  std::vector<uint8_t> row(row_bytes);
  for (int32_t y = Height() - 1; y >= 0; --y) {
    const uint8_t* in = RowPointer(y);
    for (size_t i = 0; i < row_bytes; ++i) row[i] = invert ? static_cast<uint8_t>(~in[i]) : in[i];
    if (invert && (Width() & 7) != 0) {
      row[row_bytes - 1] = static_cast<uint8_t>(row[row_bytes - 1] & (0xFF00 >> (Width() & 7)));
    }
    writer.Bytes(row.data(), row.size());
  }
  if (!writer.Finish()) {
    SetLastError("Write Error in WBMP file");
    return false;
  }
  return true;
}

}  // namespace vellumora::imagelib
