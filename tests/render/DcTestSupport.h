#pragma once

// Small fixtures for the device-context tests: bitmaps built byte by byte, white test images
// and pixel probes.

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

namespace vellumora::render::testing {

inline void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

struct DibFixture {
  int bits = 24;
  int width = 1;
  int height = 1;                 // negative: stored top-down
  std::vector<uint32_t> palette;  // 0xRRGGBB
  bool bitfields = false;
  uint32_t masks[3] = {0, 0, 0};
  uint32_t colors_used = 0;  // biClrUsed; 0 = the palette's size for <= 8 bits
};

inline DibFixture Fixture(int bits, int width, int height, std::vector<uint32_t> palette = {}) {
  DibFixture fixture;
  fixture.bits = bits;
  fixture.width = width;
  fixture.height = height;
  fixture.palette = std::move(palette);
  return fixture;
}
inline DibFixture BitFieldFixture(int bits, int width, int height, uint32_t red, uint32_t green,
                                  uint32_t blue) {
  DibFixture fixture = Fixture(bits, width, height);
  fixture.bitfields = true;
  fixture.masks[0] = red;
  fixture.masks[1] = green;
  fixture.masks[2] = blue;
  return fixture;
}

// A packed bitmap (info header, masks, colour table, rows in storage order). `value(x, y)` gives
// the stored value of pixel (x, y), y counted from the top: a palette index for <= 8 bits, the
// raw 16- or 32-bit word, or 0xRRGGBB for 24 bits.
inline std::vector<uint8_t> BuildPackedDib(const DibFixture& fixture,
                                           const std::function<uint32_t(int, int)>& value) {
  std::vector<uint8_t> out;
  const int rows = fixture.height < 0 ? -fixture.height : fixture.height;
  const uint32_t stride = (static_cast<uint32_t>(fixture.width) * fixture.bits + 31) / 32 * 4;
  uint32_t used = fixture.colors_used != 0
                      ? fixture.colors_used
                      : (fixture.bits <= 8 ? static_cast<uint32_t>(fixture.palette.size()) : 0);
  PutLe32(out, 40);
  PutLe32(out, static_cast<uint32_t>(fixture.width));
  PutLe32(out, static_cast<uint32_t>(fixture.height));
  PutLe16(out, 1);
  PutLe16(out, static_cast<uint32_t>(fixture.bits));
  PutLe32(out, fixture.bitfields ? 3 : 0);
  PutLe32(out, stride * rows);
  PutLe32(out, 3937);
  PutLe32(out, 3937);
  PutLe32(out, used);
  PutLe32(out, 0);
  if (fixture.bitfields)
    for (uint32_t mask : fixture.masks) PutLe32(out, mask);
  for (uint32_t c : fixture.palette) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(static_cast<uint8_t>(c >> 8));
    out.push_back(static_cast<uint8_t>(c >> 16));
    out.push_back(0);
  }
  for (int stored = 0; stored < rows; ++stored) {
    int y = fixture.height > 0 ? rows - 1 - stored : stored;
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < fixture.width; ++x) {
      uint32_t v = value(x, y);
      switch (fixture.bits) {
        case 1:
          row[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8));
          break;
        case 4:
          row[x / 2] |= static_cast<uint8_t>((v & 0xF) << (x % 2 ? 0 : 4));
          break;
        case 8:
          row[x] = static_cast<uint8_t>(v);
          break;
        case 16:
          row[2 * x] = static_cast<uint8_t>(v);
          row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
          break;
        case 24:
          row[3 * x] = static_cast<uint8_t>(v);
          row[3 * x + 1] = static_cast<uint8_t>(v >> 8);
          row[3 * x + 2] = static_cast<uint8_t>(v >> 16);
          break;
        case 32:
          for (int i = 0; i < 4; ++i) row[4 * x + i] = static_cast<uint8_t>(v >> (8 * i));
          break;
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// The same with the 14-byte BMP file header in front.
inline std::vector<uint8_t> BuildBmpFile(const DibFixture& fixture,
                                         const std::function<uint32_t(int, int)>& value) {
  std::vector<uint8_t> dib = BuildPackedDib(fixture, value);
  std::vector<uint8_t> out = {'B', 'M'};
  PutLe32(out, static_cast<uint32_t>(14 + dib.size()));
  PutLe32(out, 0);
  uint32_t offset =
      14 + 40 + (fixture.bitfields ? 12 : 0) + 4 * static_cast<uint32_t>(fixture.palette.size());
  PutLe32(out, offset);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

// A white image of that size at that resolution.
inline QImage WhiteImage(int width, int height, int dpi = 100) {
  QImage image(width, height, QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
  image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
  image.fill(Qt::white);
  return image;
}

inline uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// The bounding box of every pixel that differs from `background`.
inline QRect InkBox(const QImage& image, uint32_t background = 0xFFFFFF) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Rgb(image, x, y) != background) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace vellumora::render::testing
