#pragma once

#include <cstddef>
#include <cstdint>

namespace vellumora::imagelib {

class PxStreamWriter;

// Writes one GIF frame's image data (code sub-blocks, without the minimum code size byte and
// the terminator) for indices given top row first. Three coders, all read by any GIF decoder.
class GifPixelCoder {
 public:
  enum class Method {
    kRunLength,  // runs of one index taught to the decoder's table
    kPlain,      // one code per pixel
    kHashedLzw,  // classic LZW with a hashed string table
  };

  static void Encode(Method method, int minimum_code_size, const uint8_t* indices, size_t count,
                     PxStreamWriter* out);
};

}  // namespace vellumora::imagelib
