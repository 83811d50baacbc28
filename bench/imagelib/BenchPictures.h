// The picture the image library's benchmarks code, and encoding it in memory.
#pragma once

#include <cstdint>
#include <string>

#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"

namespace vellumora::bench {

using imagelib::ImageFormat;
using imagelib::PxImage;

// A photograph-like picture: smooth shading, edges and a little noise.
inline void MakePicture(PxImage* image, int width, int height, int bits) {
  image->Create(width, height, bits, ImageFormat::kBmp);
  uint32_t noise = 12345;
  if (bits == 8) {
    for (int i = 0; i < 256; ++i) {
      image->SetPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                             static_cast<uint8_t>(i * 7));
    }
  }
  for (int y = 0; y < height; ++y) {
    uint8_t* row = image->RowPointer(y);
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245 + 12345;
      const int grain = (noise >> 16) & 7;
      const int band = ((x / 40 + y / 30) % 3) * 40;
      if (bits == 8) {
        row[x] = static_cast<uint8_t>((x * 200 / width + band + grain / 4) & 0xFF);
      } else {
        row[3 * x] = static_cast<uint8_t>(x * 255 / width);
        row[3 * x + 1] = static_cast<uint8_t>(y * 255 / height + grain);
        row[3 * x + 2] = static_cast<uint8_t>(band + grain);
      }
    }
  }
}

// The image encoded in memory, or "" when the encoder refuses it.
inline std::string Encode(PxImage& image, ImageFormat type) {
  imagelib::PxMemStream out;
  if (!image.EncodeStream(&out, type)) return {};
  return std::string(reinterpret_cast<const char*>(out.Data()), static_cast<size_t>(out.Size()));
}

}  // namespace vellumora::bench
