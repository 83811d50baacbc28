#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/Win32File.h"

namespace vellumora::util {

// A text stored as an int32 length followed by its bytes, without a terminator. A text longer
// than max_bytes is not written at all (a file its reader would refuse is never made).
bool WriteCountedString(std::string_view text, Win32File& file, int32_t max_bytes);
// Reads such a text. A negative length, one above max_bytes, or one beyond the bytes left in
// the file fails before anything is allocated; the text is changed only on success.
bool ReadCountedString(std::string& text, Win32File& file, int32_t max_bytes);

}  // namespace vellumora::util
