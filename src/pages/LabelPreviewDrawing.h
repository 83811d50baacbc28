#pragma once

#include <cstdint>
#include <string_view>

#include "model/Base.h"
#include "render/drawing/LabelImageSet.h"
#include "render/layout/TextOverflow.h"

namespace vellumora::render {
class Dc;
}

namespace vellumora::pages {

// The live preview's label: the text measured as the print runs measure it (so lines break and
// sit alike), drawn with the project's font, alignment, place, z-order and common properties and
// the page's images, its top-left corner at (0, 0).
void DrawPreviewLabelOf(render::Dc& dc, const model::Base& project, std::string_view text,
                        const render::LabelImageSet& images, int32_t width, int32_t height);

// Whether that text, measured the same way, fits the project's label (the page says so when it
// does not: the drawing cuts it at the label's edge).
render::TextOverflow PreviewTextOverflow(const model::Base& project, std::string_view text);

}  // namespace vellumora::pages
