#pragma once

#include <cstdint>

#include "model/Bkgnd.h"
#include "model/Border.h"
#include "render/dc/Dc.h"
#include "util/Rect.h"

namespace vellumora::editors {

// The background editor's picture inside its frame: the label (width x height in hundredths of
// an inch) scaled down to fit 5 pixels inside `area` and centred, and in it the background as
// the labels are filled: the border's shape inside the chosen ring, with the background's
// brush. Nothing when the background has no brush or the shape leaves no area.
void DrawBackgroundPreview(render::Dc& dc, const util::Rect& area, const model::Border& border,
                           const model::Bkgnd& bkgnd, int32_t label_width, int32_t label_height);

}  // namespace vellumora::editors
