#pragma once

#include <cstdint>

namespace vellumora::model {

// Project file format versions. Version 4 is written; version 3 differs only in the border's
// polygon points (one byte per coordinate instead of two).
inline constexpr int32_t kFileVersion3 = 3;
inline constexpr int32_t kFileVersionCurrent = 4;

}  // namespace vellumora::model
