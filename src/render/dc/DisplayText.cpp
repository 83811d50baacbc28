/*
 * Turns stored label bytes into a QString one code point at a time. Each position is first tried
 * as a strict UTF-8 sequence. When that fails, the single byte is taken as Windows-1252:
 * 0x80..0x9F through the table, and every other byte as the code point of the same value. Code
 * points above U+FFFF are appended as a surrogate pair.
 */
#include "render/dc/DisplayText.h"

#include <cstdint>

namespace vellumora::render {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five unassigned ones keep their C1 code points.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Length of the valid UTF-8 sequence at `at` (shortest form, no surrogates, at most
// U+10FFFF), or 0.
size_t Utf8SequenceLength(std::string_view s, size_t at, char32_t* code) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  uint8_t lead = byte(at);
  size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    *code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is not UTF-8, so its lead byte falls back to
  // Windows-1252 on its own.
  if (at + length > s.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    uint8_t next = byte(at + i);
    if ((next & 0xC0) != 0x80) return 0;
    value = value << 6 | (next & 0x3F);
  }
  // The minimum refuses overlong forms: E0 80 80 builds the value 0, which is below 0x800, so the
  // result is 0.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code = value;
  return length;
}

}  // namespace

QString DecodeDisplayText(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (size_t at = 0; at < bytes.size();) {
    char32_t code = 0;
    size_t length = Utf8SequenceLength(bytes, at, &code);
    if (length == 0) {
      uint8_t b = static_cast<uint8_t>(bytes[at]);
      // Byte 0x93 gives kCp1252High[0x13] = U+201C. A lone 0xE9 without continuation bytes becomes
      // U+00E9.
      code = (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : b;
      length = 1;
    }
    if (code > 0xFFFF) {
      text.append(QChar::highSurrogate(code));
      text.append(QChar::lowSurrogate(code));
    } else {
      text.append(QChar(static_cast<char16_t>(code)));
    }
    at += length;
  }
  return text;
}

}  // namespace vellumora::render
