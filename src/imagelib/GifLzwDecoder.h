#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vellumora::imagelib {

class PxByteReader;

// Decodes one GIF frame's LZW data (minimum code size byte, then data sub-blocks up to the
// terminator) into lines of palette indices.
class GifLzwDecoder {
 public:
  enum class Result {
    kDone,         // the data ended, by its end code or otherwise
    kNoData,       // not even a code size byte
    kBadCodeSize,  // code size outside 2 to 9
  };

  // `line` receives each full line of `width` indices, and finally a partial last line padded
  // with zeros; it answers false when it wants no more lines. The reader is left after the
  // frame's block terminator.
  Result Decode(PxByteReader& reader, int64_t width,
                const std::function<bool(const uint8_t* line)>& line);

 private:
  static constexpr int kMaxCodes = 4096;

  int NextCode();
  void SkipRemainingBlocks();

  PxByteReader* reader_ = nullptr;
  int code_size_ = 0;
  uint32_t bit_buffer_ = 0;
  int bits_held_ = 0;
  int block_left_ = 0;
  bool data_ended_ = false;  // the block terminator (or the end of the file) was reached
  uint16_t prefix_[kMaxCodes];
  uint8_t suffix_[kMaxCodes];
  uint8_t stack_[kMaxCodes + 1];
};

}  // namespace vellumora::imagelib
