#pragma once

#include "editors/polygon/PolygonPointList.h"
#include "settings/SettingsGroups.h"

namespace vellumora::editors {

// The "House" outlines of the polygon library: a roof (sliding or centred, flat or sharp, with
// or without a chimney) over walls whose foot is chosen by the edge kind. The flags are, in
// order, "Slide roof", "Sharped roof", "Has chimney" and "Thick edge"; the edge kind is 0
// "Normal edge", 1 "sharp edge", 2 "Slash edge" or 3 "no edge".
PolygonPointList GenerateHouse(const settings::PolygonLibHouse& house);

}  // namespace vellumora::editors
