#pragma once

#include <cstdint>

namespace vellumora::model {

// The longest label text, record or Format cell a project or record file may hold, in bytes:
// far beyond anything typed or imported by hand, yet small enough that a file claiming more is
// refused before anything is allocated for it.
inline constexpr int32_t kMaxTextBytes = int32_t{1} << 20;

}  // namespace vellumora::model
