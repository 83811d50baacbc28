#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxByteReader;
class PxStream;
class PxStreamWriter;

// GIF: reads one frame (following the frames before it where they build on each other) and
// writes GIF89a, palette images as one frame and deeper images as a mosaic of small frames,
// each with its own palette.
class PxImageGIF : public PxImage {
 public:
  explicit PxImageGIF(ImageFormat type = ImageFormat::kGif) : PxImage(type) {}

  bool Decode(PxStream* stream);
  bool Encode(PxStream* stream);

  // The text written as a comment extension (at most 255 bytes are kept), and the one read.
  void SetComment(const std::string& comment);
  const std::string& Comment() const { return comment_; }
  int LoopCount() const { return loop_count_; }
  int Disposal() const { return disposal_; }
  void SetDisposal(int disposal) { disposal_ = disposal & 7; }

 private:
  struct Descriptor {
    int32_t left, top, width, height;
    uint8_t packed;
  };
  using ColourTable = std::vector<uint8_t>;  // red, green, blue triples

  bool DecodeBody(PxStream* stream);
  static int CountFrames(PxStream* stream);
  void ReadExtension(PxByteReader& reader);
  void DecodeFrame(PxByteReader& reader, const Descriptor& d, const ColourTable& table);
  void PasteFrame(PxImage& onto, const Descriptor& d, int transparent) const;

  void WriteHeader(PxStreamWriter& out, int32_t width, int32_t height, uint8_t packed);
  void WriteGraphicControl(PxStreamWriter& out, int background_index);
  void WriteComment(PxStreamWriter& out);
  void WriteImageData(PxStreamWriter& out, const PxImage& image, int bits);
  bool EncodeMosaic(PxStreamWriter& out);

  // Graphic control as last read: transparency flag, delay, transparent index, disposal.
  bool transparent_ = false;
  int transparent_index_ = 0;
  int disposal_ = 0;
  int loop_count_ = 0;
  std::string comment_;
};

}  // namespace vellumora::imagelib
