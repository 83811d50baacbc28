#pragma once

// Bitmaps written by ImageMagick's default BMP writer, as users' files arrive: the 108- and
// 124-byte information headers, bit-field masks for 16 and 32 bits.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace vellumora::testing {

struct ImageMagickBmpCase {
  const char* name;
  std::vector<std::string> options;  // given to convert before the output file
  int header;                        // the information header's size it writes
  int bits;
};

// 24 bits, 32 bits with alpha (the right half fully transparent), 16 bits as 5-6-5 and 5-5-5,
// and 32 bits with all four masks, opaque.
inline std::vector<ImageMagickBmpCase> ImageMagickDefaultBmps() {
  return {
      {"24 bits", {"-type", "TrueColor"}, 124, 24},
      {"32 bits with alpha", {"-alpha", "on", "-channel", "A", "-fx", "i<50", "+channel"}, 124, 32},
      {"16 bits, 5-6-5 masks", {"-define", "bmp:subtype=RGB565"}, 124, 16},
      {"16 bits, 5-5-5 masks", {"-define", "bmp:subtype=RGB555"}, 124, 16},
      {"32 bits, 8-8-8-8 masks", {"-alpha", "on", "-define", "bmp:subtype=ARGB8888"}, 124, 32},
  };
}

// Writes a 100 x 50 picture, `left` on the left half and `right` on the right (ImageMagick
// colour names), with the case's options; true when convert succeeded.
inline bool WriteHalvesBmp(const std::string& path, const ImageMagickBmpCase& c,
                           const std::string& left = "red", const std::string& right = "blue") {
  std::vector<std::string> make = {"convert", "-size", "50x50",       "xc:" + left,
                                   "-size",   "50x50", "xc:" + right, "+append"};
  make.insert(make.end(), c.options.begin(), c.options.end());
  make.push_back(path);
  return RunProcess(make).exit_code == 0;
}

// The information header's size and the bit count a BMP file says it has.
inline std::pair<int, int> BmpHeaderAndBits(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  if (bytes.size() < 30) return {0, 0};
  return {static_cast<uint8_t>(bytes[14]), static_cast<uint8_t>(bytes[28])};
}

}  // namespace vellumora::testing
