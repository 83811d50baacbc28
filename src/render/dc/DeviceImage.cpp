#include "render/dc/DeviceImage.h"

#include <optional>

#include "render/dc/DibFormat.h"
#include "util/Dib.h"
#include "util/LittleEndian.h"

namespace vellumora::render {
namespace {

constexpr size_t kFileHeaderSize = 14;

// Turns every pixel of one of the transparent colours into a transparent pixel; the image
// stays opaque (and cheaper to draw) when none occurs.
QImage ApplyTransparentColors(QImage image, std::span<const ColorRef> transparent) {
  if (transparent.empty()) return image;
  auto is_key = [&](uint32_t pixel) {
    for (ColorRef key : transparent)
      if ((pixel & 0xFFFFFF) == (ToArgbPixel(key) & 0xFFFFFF)) return true;
    return false;
  };
  bool converted = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
      if (!is_key(row[x])) continue;
      if (!converted) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        converted = true;
      }
      reinterpret_cast<uint32_t*>(image.scanLine(y))[x] = 0;
    }
  }
  return image;
}

}  // namespace

DeviceImage DeviceImage::FromHeaderAndBits(std::span<const uint8_t> header,
                                           std::span<const uint8_t> bits,
                                           std::span<const ColorRef> transparent) {
  DeviceImage result;
  std::optional<DibFormat> format = DibFormat::Parse(header, nullptr, &result.error_);
  if (!format) return result;
  QImage pixels = format->Decode(bits);
  if (pixels.isNull()) {
    result.error_ = "The bitmap's pixel data is truncated";
    return result;
  }
  result.bottom_up_ = format->bottom_up;
  result.image_ = ApplyTransparentColors(std::move(pixels), transparent);
  return result;
}

DeviceImage DeviceImage::FromPackedDib(std::span<const uint8_t> dib,
                                       std::span<const ColorRef> transparent) {
  DeviceImage result;
  size_t header_bytes = 0;
  if (!DibFormat::Parse(dib, &header_bytes, &result.error_)) return result;
  return FromHeaderAndBits(dib, dib.subspan(header_bytes), transparent);
}

DeviceImage DeviceImage::FromDib(const util::Dib& dib, std::span<const ColorRef> transparent) {
  if (dib.Empty()) {
    DeviceImage result;
    result.error_ = "The bitmap is empty";
    return result;
  }
  std::span<const uint8_t> file(dib.Block().Data(), static_cast<size_t>(dib.Block().Size()));
  const size_t bits_at = static_cast<size_t>(dib.Layout().bits_offset);
  return FromHeaderAndBits(file.subspan(kFileHeaderSize, bits_at - kFileHeaderSize),
                           file.subspan(bits_at), transparent);
}

DeviceImage DeviceImage::FromBmpFile(std::span<const uint8_t> file,
                                     std::span<const ColorRef> transparent) {
  DeviceImage result;
  if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M') {
    result.error_ = "The file is not a BMP file";
    return result;
  }
  std::span<const uint8_t> dib = file.subspan(kFileHeaderSize);
  size_t header_bytes = 0;
  if (!DibFormat::Parse(dib, &header_bytes, &result.error_)) return result;
  // The rows start where the file header says, when that lies past the colour table inside
  // the file; otherwise right after the colour table.
  const size_t bits_at = util::LoadU32(file.data() + 10);
  const size_t packed_at = kFileHeaderSize + header_bytes;
  return FromHeaderAndBits(
      dib, file.subspan(bits_at >= packed_at && bits_at <= file.size() ? bits_at : packed_at),
      transparent);
}

}  // namespace vellumora::render
