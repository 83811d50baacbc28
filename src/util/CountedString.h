#pragma once

#include <string>
#include <string_view>

#include "util/Win32File.h"

namespace vellumora::util {

// A text stored as an int32 length followed by its bytes, without a terminator.
bool WriteCountedString(std::string_view text, Win32File& file);
// Reads such a text. A negative length, or one beyond the bytes left in the file, fails before
// anything is allocated; the text is changed only on success.
bool ReadCountedString(std::string& text, Win32File& file);

}  // namespace vellumora::util
