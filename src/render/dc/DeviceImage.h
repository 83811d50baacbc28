#pragma once

#include <QImage>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render/dc/DcColor.h"

namespace vellumora::util {
class Dib;
}

namespace vellumora::render {

// A device-independent bitmap converted once into the image that every backend draws. Build it
// once per bitmap and draw it as often as needed: the PDF backend then stores the picture once
// however many labels show it. Optional transparent colours become fully transparent pixels
// (compared on the exact red, green and blue of each pixel). Copies share the picture (and so
// are stored once by the PDF backend too); none of them changes it.
class DeviceImage {
 public:
  DeviceImage() = default;  // empty: draws nothing

  // Reads a bitmap file straight into the picture, a few rows at a time, so that nothing but
  // the picture is held: the file must pass the checks every bitmap loader applies
  // (util::BmpFile). An empty image, with the reason, when it does not or when there is no
  // memory for the picture.
  static DeviceImage FromBitmapFile(const std::string& path);
  // An opaque picture with the transparent colours made transparent. When none of them occurs,
  // the result shares the picture; otherwise its pixels are changed in place when `picture` was
  // the last holder (moved in), else in a copy. An empty image when that copy cannot be made.
  static DeviceImage WithTransparentColors(DeviceImage picture,
                                           std::span<const ColorRef> transparent);
  // From a bitmap the loaders checked (empty Dib: empty image).
  static DeviceImage FromDib(const util::Dib& dib, std::span<const ColorRef> transparent = {});
  // From a whole BMP file image: the 14-byte file header, the information header, the colour
  // table and the pixel rows right after the colour table.
  static DeviceImage FromBmpFile(std::span<const uint8_t> file,
                                 std::span<const ColorRef> transparent = {});
  // From a packed bitmap: information header, colour table, pixel rows.
  static DeviceImage FromPackedDib(std::span<const uint8_t> dib,
                                   std::span<const ColorRef> transparent = {});
  // From an information header with its colour table, and the pixel rows apart.
  static DeviceImage FromHeaderAndBits(std::span<const uint8_t> header,
                                       std::span<const uint8_t> bits,
                                       std::span<const ColorRef> transparent = {});

  bool IsNull() const { return image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  // Whether the source rows were stored bottom-up (a positive height): StretchDIBits counts the
  // source y of such a bitmap from its bottom row.
  bool BottomUp() const { return bottom_up_; }
  bool HasTransparency() const { return image_.hasAlphaChannel(); }
  // Those of the colours that occur in the picture, compared as transparent colours are (on red,
  // green and blue), in the order given.
  std::vector<ColorRef> ColorsIn(std::span<const ColorRef> colors) const;
  // Top row first; opaque RGB32, or premultiplied ARGB32 when a transparent colour occurred.
  const QImage& Image() const { return image_; }
  // Why the bitmap could not be used (empty when it could).
  const std::string& Error() const { return error_; }

 private:
  QImage image_;
  bool bottom_up_ = true;
  std::string error_;
};

}  // namespace vellumora::render
