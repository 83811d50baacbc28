#pragma once

#include <cstdint>

namespace vellumora::model {

// The three kinds of project: their numbers (thumbnail file names, page order) and the tags
// their files begin with.
inline constexpr int32_t kProjectSingle = 0;
inline constexpr int32_t kProjectMultiple = 1;
inline constexpr int32_t kProjectFormat = 2;

inline constexpr const char* kTagSingle = "SINGLE";
inline constexpr const char* kTagMultiple = "MULTIPLE";
inline constexpr const char* kTagFormat = "FORMAT";

}  // namespace vellumora::model
