#pragma once

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxByteReader;
class PxStream;

// Truevision TGA: colour-mapped, true-colour and grey images, raw or run-length encoded.
class PxImageTGA : public PxImage {
 public:
  explicit PxImageTGA(ImageFormat type = ImageFormat::kTga) : PxImage(type) {}

  bool Decode(PxStream* stream);
  bool Encode(PxStream* stream);

 private:
  struct Header {
    uint8_t id_length;
    uint8_t colour_map_type;
    uint8_t image_type;
    uint16_t colour_map_length;
    uint8_t colour_map_entry_bits;
    uint16_t width;
    uint16_t height;
    uint8_t depth;
    uint8_t descriptor;
  };
  // A packet that runs on past the end of a row carries over into the next one.
  struct PacketState {
    int remaining = 0;
    bool run = false;
    uint8_t pixel[4] = {};
  };

  bool DecodeBody(PxStream* stream);
  void ReadColourMap(PxByteReader& reader, const Header& h);
  void StorePixel(const uint8_t* in, int32_t x, int32_t y);
  void ReadRawRow(PxByteReader& reader, int32_t y);
  void ReadRunLengthRow(PxByteReader& reader, int32_t y, PacketState* state);

  int bytes_per_pixel_ = 0;  // of the file's pixels
};

}  // namespace vellumora::imagelib
