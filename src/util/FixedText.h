#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vellumora::util {

// Texts kept in fixed-width NUL-terminated byte arrays (record fields). A field read from a
// file may lack its NUL, so every measure is bounded by the field's width. Texts are UTF-8
// bytes and a cut never splits a character.

// Length of the text in the field: the bytes before the first NUL, at most width.
size_t FixedTextLength(const char* field, size_t width);
std::string_view FixedTextView(const char* field, size_t width);
// True when the field holds exactly this text followed by a NUL within the width.
bool FixedTextEquals(const char* field, size_t width, std::string_view text);

// The longest prefix of text of at most max_bytes that does not end inside a UTF-8 sequence
// (bytes that are not valid UTF-8 are cut where they stand).
size_t Utf8CutLength(std::string_view text, size_t max_bytes);

// Stores the text cut to width - 1 bytes at a character boundary; the rest of the field
// is zeroed. Returns whether the whole text fitted.
bool CopyFixedTextCut(char* field, size_t width, std::string_view text);
// Stores the text only when it fits whole (at most width - 1 bytes); otherwise refuses and
// leaves the field unchanged.
bool CopyFixedTextWhole(char* field, size_t width, std::string_view text);

template <size_t N>
size_t FixedTextLength(const char (&field)[N]) {
  return FixedTextLength(field, N);
}
template <size_t N>
std::string_view FixedTextView(const char (&field)[N]) {
  return FixedTextView(field, N);
}
template <size_t N>
std::string FixedTextString(const char (&field)[N]) {
  return std::string(FixedTextView(field, N));
}
template <size_t N>
bool FixedTextEquals(const char (&field)[N], std::string_view text) {
  return FixedTextEquals(field, N, text);
}
template <size_t N>
bool CopyFixedTextCut(char (&field)[N], std::string_view text) {
  return CopyFixedTextCut(field, N, text);
}
template <size_t N>
bool CopyFixedTextWhole(char (&field)[N], std::string_view text) {
  return CopyFixedTextWhole(field, N, text);
}

}  // namespace vellumora::util
