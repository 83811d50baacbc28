/*
 * Turns the bytes of metafile string fields into UTF-32 code points and encodes code points as
 * UTF-8. FromAnsi and FromUtf16 decode raw record bytes, and UpToZero trims a decoded fixed-size
 * field at its first NUL. ToUtf8 then gives the byte form. None of the functions keep state, so
 * they can be called in any order.
 */
#include "imagelib/PxMetaStrings.h"

namespace vellumora::imagelib {
namespace {

// Code page 1252 at 0x80..0x9F; the rest of the page is Latin-1. Unassigned bytes stay
// themselves, as the platform's conversion keeps them.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::u32string PxMetaStrings::FromAnsi(const uint8_t* bytes, size_t count) {
  std::u32string text;
  text.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t b = bytes[i];
    // Only bytes 0x80..0x9F go through the table; every other byte is its own code point, e.g.
    // 0x41 gives U+0041 and 0xE9 gives U+00E9.
    text.push_back(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b);
  }
  return text;
}

std::u32string PxMetaStrings::FromUtf16(const uint8_t* bytes, size_t units) {
  std::u32string text;
  text.reserve(units);
  // Each unit is the low byte at 2i plus the high byte at 2i+1, so the caller must supply 2 *
  // units bytes; bytes 0x3D 0xD8 give 0xD83D.
  auto unit = [&](size_t i) { return static_cast<char32_t>(bytes[2 * i] | bytes[2 * i + 1] << 8); };
  for (size_t i = 0; i < units; ++i) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 &&
        unit(i + 1) < 0xE000) {
      // Worked pair: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the
      // second unit is skipped.
      text.push_back(0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u < 0xE000) {
      // A low surrogate first, or a high one at the end or not followed by a low one.
      text.push_back(0xFFFD);
    } else {
      text.push_back(u);
    }
  }
  return text;
}

std::string PxMetaStrings::ToUtf8(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u32string PxMetaStrings::UpToZero(std::u32string text) {
  // Text without a zero is returned whole.
  const size_t zero = text.find(U'\0');
  if (zero != std::u32string::npos) text.resize(zero);
  return text;
}

}  // namespace vellumora::imagelib
