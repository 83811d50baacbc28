#pragma once

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxStream;

// Windows bitmap files: every information-header size, run-length and bit-field pixels.
class PxImageBMP : public PxImage {
 public:
  explicit PxImageBMP(ImageFormat type = ImageFormat::kBmp) : PxImage(type) {}

  bool Decode(PxStream* stream);
  bool Encode(PxStream* stream);

 private:
  struct FileInfo {
    PxBitmapInfoHeader header;
    uint32_t masks[3] = {0, 0, 0};  // red, green, blue
    bool core_header = false;       // 12-byte header: 3-byte palette entries
  };

  bool DecodeBody(PxStream* stream);
  static bool ReadInfoHeader(PxStream* stream, bool has_file_header, FileInfo* info);
  void ReadPalette(PxStream* stream, const FileInfo& info, bool skip_unused);
  void ReadRawRows(PxStream* stream, bool top_down);
  void ReadBitfieldRows(PxStream* stream, const FileInfo& info, bool top_down);
  void ReadRunLengthRows(PxStream* stream, int bits);
};

}  // namespace vellumora::imagelib
