#include "render/dc/DeviceImage.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "render/dc/DibFormat.h"
#include "util/BmpFile.h"
#include "util/Dib.h"
#include "util/LittleEndian.h"

namespace vellumora::render {
namespace {

constexpr size_t kFileHeaderSize = 14;
// Pixel rows are read from a file in pieces of about this many bytes.
constexpr size_t kRowPieceBytes = size_t{1} << 20;
constexpr const char* kNoMemory = "There is not enough memory for the picture";

// What a pixel of an opaque picture is compared on, and a colour the same way.
uint32_t PixelRgb(uint32_t pixel) { return pixel & 0xFFFFFF; }
uint32_t ColorRgb(ColorRef color) { return ToArgbPixel(color) & 0xFFFFFF; }

// Turns every pixel of one of the transparent colours into a transparent pixel. The image stays
// opaque, and shared with whoever else holds it, when none occurs; the first one found makes
// it premultiplied ARGB (the same bytes, as every pixel of an opaque image has alpha 255), in
// place when nobody else holds it, else in a copy. A null image when that copy cannot be made.
QImage ApplyTransparentColors(QImage image, std::span<const ColorRef> transparent) {
  if (transparent.empty()) return image;
  auto is_key = [&](uint32_t pixel) {
    for (ColorRef key : transparent)
      if (PixelRgb(pixel) == ColorRgb(key)) return true;
    return false;
  };
  bool converted = false;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (!is_key(row[x])) continue;
      if (!converted) {
        if (!image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied)) return QImage();
        converted = true;
      }
      auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
      line[x] = 0;
      row = line;
    }
  }
  return image;
}

}  // namespace

DeviceImage DeviceImage::FromBitmapFile(const std::string& path) {
  DeviceImage result;
  try {
    util::BmpFile file;
    if (!file.Open(path)) {
      result.error_ = "The file is not a bitmap the program can use";
      return result;
    }
    // The headers and the colour table, then the rows, each read once into their pixels.
    const util::BmpLayout& layout = file.Layout();
    std::vector<uint8_t> head(
        static_cast<size_t>(layout.color_table_offset + 4 * layout.color_entries));
    if (!file.Read(0, head.data(), static_cast<int32_t>(head.size()))) {
      result.error_ = "The bitmap file cannot be read";
      return result;
    }
    std::optional<DibFormat> format = DibFormat::Parse(
        std::span<const uint8_t>(head).subspan(kFileHeaderSize), nullptr, &result.error_);
    if (!format) return result;
    QImage pixels(format->width, format->height, QImage::Format_RGB32);
    if (pixels.isNull()) {
      result.error_ = kNoMemory;
      return result;
    }
    const int32_t piece_rows =
        static_cast<int32_t>(std::max<size_t>(1, kRowPieceBytes / format->stride));
    std::vector<uint8_t> piece(static_cast<size_t>(piece_rows) * format->stride);
    for (int32_t first = 0; first < format->height; first += piece_rows) {
      const int32_t rows = std::min(piece_rows, format->height - first);
      const std::span<uint8_t> bytes(piece.data(), static_cast<size_t>(rows) * format->stride);
      const int64_t offset =
          layout.bits_offset + int64_t{first} * static_cast<int64_t>(format->stride);
      if (!file.Read(offset, bytes.data(), static_cast<int32_t>(bytes.size())) ||
          !format->DecodeRows(bytes, first, rows, &pixels)) {
        result.error_ = "The bitmap file cannot be read";
        return result;
      }
    }
    result.bottom_up_ = format->bottom_up;
    result.image_ = std::move(pixels);
  } catch (const std::bad_alloc&) {
    result = DeviceImage();
    result.error_ = kNoMemory;
  }
  return result;
}

DeviceImage DeviceImage::WithTransparentColors(DeviceImage picture,
                                               std::span<const ColorRef> transparent) {
  if (picture.IsNull()) return picture;
  picture.image_ = ApplyTransparentColors(std::move(picture.image_), transparent);
  if (picture.image_.isNull()) picture.error_ = kNoMemory;
  return picture;
}

std::vector<ColorRef> DeviceImage::ColorsIn(std::span<const ColorRef> colors) const {
  std::vector<bool> found(colors.size(), false);
  size_t missing = colors.size();
  for (int y = 0; y < image_.height() && missing > 0; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image_.constScanLine(y));
    for (int x = 0; x < image_.width() && missing > 0; ++x) {
      for (size_t i = 0; i < colors.size(); ++i) {
        if (!found[i] && PixelRgb(row[x]) == ColorRgb(colors[i])) {
          found[i] = true;
          --missing;
        }
      }
    }
  }
  std::vector<ColorRef> present;
  for (size_t i = 0; i < colors.size(); ++i)
    if (found[i]) present.push_back(colors[i]);
  return present;
}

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
  if (result.image_.isNull()) result.error_ = kNoMemory;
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
