#pragma once

#include <cstdint>

#include "editors/polygon/PolygonPointList.h"
#include "util/Units.h"

namespace vellumora::editors::generator {

// What the polygon generators share: the grid's far edge and centre, and the truncation of
// their doubles (toward zero, never undefined: a value that is not a number gives 0).
inline constexpr int32_t kMax = PolygonPointList::kGridMax;
inline constexpr int32_t kCentre = PolygonPointList::kCentre;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

inline int32_t Trunc(double value) { return util::TruncateToInt32(value); }

}  // namespace vellumora::editors::generator
