// The drawing layer's bitmap reader: headers, bit masks, colour tables and run-length data from
// a packed bitmap (information header first, as pattern files and clipboard-style bitmaps hold
// them). Whatever the bytes say, parsing and decoding must stay inside the buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "render/dc/DibFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vellumora::render::DibFormat;
  std::span<const uint8_t> bytes(data, size);
  size_t header_bytes = 0;
  std::string error;
  std::optional<DibFormat> format = DibFormat::Parse(bytes, &header_bytes, &error);
  if (!format) return 0;
  if (header_bytes > size) __builtin_trap();
  // Keep the pictures small enough that one input stays quick.
  if (static_cast<uint64_t>(format->width) * static_cast<uint64_t>(format->height) > (1u << 20)) {
    return 0;
  }
  QImage image = format->Decode(bytes.subspan(header_bytes));
  if (!image.isNull() && (image.width() != format->width || image.height() != format->height)) {
    __builtin_trap();
  }
  return 0;
}
