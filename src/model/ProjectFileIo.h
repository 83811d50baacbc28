#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "util/Win32File.h"

namespace vellumora::model {

// Writes a project or record file through a temporary file beside it that replaces the target
// only when every byte was written: a failed save leaves the old file as it was.
bool WriteFileReplacing(const std::string& path,
                        const std::function<bool(util::Win32File&)>& write);

// Whether two paths name the same file: equal but for ASCII letter case (as the program has
// always compared them), or the same file on disk under another spelling.
bool SameFilePath(std::string_view a, std::string_view b);

}  // namespace vellumora::model
