#pragma once

#include "render/layout/LayoutGrid.h"
#include "render/layout/PrintRun.h"
#include "render/printers/PaperSetup.h"

namespace vellumora::render {

// The part of the paper the printer prints on, in millimetres from the paper's top-left
// corner: the paper less its four unprintable edges. An edge below 0 takes nothing.
LabelRectMm PrintableAreaOf(const PaperSetup& paper);
// Whether the area holds no room. Written as "not (wider)" so that an edge that is not a number
// leaves no room either.
bool AreaEmpty(const LabelRectMm& area);

// Whether at least one place the run prints (start .. total - 1, sheet after sheet) lies, at
// least in part, on the area where the grid puts it, the calibration ratios applied. A place
// that lies wholly outside comes out as blank paper.
bool RunReachesPrintableArea(const PrintRunPlaces& places, const LayoutGrid& grid,
                             const LabelRectMm& area);

}  // namespace vellumora::render
