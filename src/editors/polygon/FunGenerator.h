#pragma once

#include <cstdint>

#include "editors/polygon/PolygonPointList.h"
#include "settings/SettingsGroups.h"

namespace vellumora::editors {

// The shapes of the "Fun" tab, in the order of its radio buttons.
enum FunShape : int32_t {
  kFunHeart = 0,  // "I love you"
  kFunEquivalent = 1,
  kFunStar = 2,
  kFunEgg = 3,
  kFunPropeller = 4,
  kFunSharpFlower = 5,
  kFunRoundFlower = 6,
};

// Which of the tab's three edits a shape uses.
bool FunUsesCount(int32_t shape);
bool FunUsesRotation(int32_t shape);
bool FunUsesDepth(int32_t shape);

// A fun outline: count 3..100 (corners, points or petals), depth 0..100 (how deep the points
// or petals are cut), rotation as typed (x 1/180 radians). Every shape but the heart and the
// egg is then stretched to touch all four edges of the grid.
PolygonPointList GenerateFun(const settings::PolygonLibFun& fun);

}  // namespace vellumora::editors
