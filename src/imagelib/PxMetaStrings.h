#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vellumora::imagelib {

// The strings metafile records carry: bytes of the Windows ANSI code page (1252) in Windows
// metafiles and ANSI text records, UTF-16 little-endian in enhanced metafiles.
class PxMetaStrings {
 public:
  static std::u32string FromAnsi(const uint8_t* bytes, size_t count);
  // Pairs are joined; an unpaired surrogate becomes U+FFFD.
  static std::u32string FromUtf16(const uint8_t* bytes, size_t units);
  static std::string ToUtf8(const std::u32string& text);
  // A fixed-size face name field, up to its first zero.
  static std::u32string UpToZero(std::u32string text);
};

}  // namespace vellumora::imagelib
