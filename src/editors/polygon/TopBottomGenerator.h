#pragma once

#include <cstdint>

#include "editors/polygon/PolygonPointList.h"
#include "settings/SettingsGroups.h"

namespace vellumora::editors {

// One edge of the "Top && Bottom" tab: its wave, the number of waves, their height (3..255
// design units) and how far the wave is moved along the edge.
struct WaveEdge {
  enum Wave : int32_t { kSine = 0, kAbsoluteSine = 1, kSquare = 2, kTriangle = 3, kLine = 4 };
  enum Move : int32_t { kNoMove = 0, kMoveHalf = 1, kMoveOne = 2 };
  int32_t wave = kSine;
  int32_t count = 3;
  int32_t height = 10;
  int32_t move = kNoMove;
};

// The two edges as the settings keep them: the first group holds both waves, then the top's
// count and height; the second both moves, then the bottom's count and height.
WaveEdge TopWaveEdge(const settings::PolygonLibUpDown& up_down);
WaveEdge BottomWaveEdge(const settings::PolygonLibUpDown& up_down);
void StoreWaveEdges(const WaveEdge& top, const WaveEdge& bottom,
                    settings::PolygonLibUpDown& up_down);

// An outline whose top and bottom edges are waves: along the top from left to right, then back
// along the bottom from right to left. Counts below 1 count as 1 (a square wave needs 2),
// above 100 as 100.
PolygonPointList GenerateTopBottom(const settings::PolygonLibUpDown& up_down);

}  // namespace vellumora::editors
