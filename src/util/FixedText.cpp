#include "util/FixedText.h"

#include <cstring>

namespace vellumora::util {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the sequence a lead byte starts; 1 for anything else.
size_t SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

size_t FixedTextLength(const char* field, size_t width) {
  return field == nullptr ? 0 : strnlen(field, width);
}

std::string_view FixedTextView(const char* field, size_t width) {
  return {field, FixedTextLength(field, width)};
}

bool FixedTextEquals(const char* field, size_t width, std::string_view text) {
  if (text.size() >= width) return false;  // no room left for the NUL
  return FixedTextLength(field, width) == text.size() &&
         std::memcmp(field, text.data(), text.size()) == 0;
}

size_t Utf8CutLength(std::string_view text, size_t max_bytes) {
  if (text.size() <= max_bytes) return text.size();
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  if (!IsContinuation(byte(max_bytes))) return max_bytes;
  // The first byte left out continues a sequence: find where that sequence began (at most
  // three bytes back) and cut before it when it is a real lead byte reaching past the cut.
  size_t lead = max_bytes;
  while (lead > 0 && max_bytes - lead < 3 && IsContinuation(byte(lead))) --lead;
  if (!IsContinuation(byte(lead)) && lead + SequenceLength(byte(lead)) > max_bytes) return lead;
  return max_bytes;
}

bool CopyFixedTextCut(char* field, size_t width, std::string_view text) {
  if (width == 0) return text.empty();
  size_t length = Utf8CutLength(text, width - 1);
  std::memcpy(field, text.data(), length);
  std::memset(field + length, 0, width - length);
  return length == text.size();
}

bool CopyFixedTextWhole(char* field, size_t width, std::string_view text) {
  if (text.size() >= width || text.find('\0') != std::string_view::npos) return false;
  return CopyFixedTextCut(field, width, text);
}

}  // namespace vellumora::util
