#pragma once

#include <cstdint>

#include "editors/polygon/PolygonPointList.h"
#include "settings/SettingsGroups.h"

namespace vellumora::editors {

// The edge shapes of the "Standard" tab, in the order of its radio buttons.
enum StandardShape : int32_t {
  kStandardRectangle = 0,
  kStandardSine = 1,
  kStandardTrapezium = 2,
  kStandardTriangle = 3,
  kStandardRound = 4,
};

// The sides in the order the settings keep them.
enum StandardSide : int32_t { kSideLeft = 0, kSideTop = 1, kSideRight = 2, kSideBottom = 3 };

// A rectangle whose four edges carry teeth of one shape: per side a count (1..100), a depth
// (1..254 design units), a separation between teeth (0..99 per cent of the pitch), a degree for
// round teeth (10..170) and whether the side has teeth at all. Clockwise from the top-left.
PolygonPointList GenerateStandard(const settings::PolygonLibStandard& standard);

}  // namespace vellumora::editors
