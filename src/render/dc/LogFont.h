#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace vellumora::render {

// A font as drawing code asks for it. The height is in logical units of the device context it
// is selected into: negative = character (em) height, positive = cell height (ascent plus
// descent), 0 = a default size. Weight 0 is the default (normal); 700 is bold. The face is
// the stored name in bytes (UTF-8; other bytes are read as Windows-1252).
struct LogFont {
  std::string face;
  int32_t height = 0;
  int32_t weight = 0;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  auto operator<=>(const LogFont&) const = default;
};

}  // namespace vellumora::render
