#pragma once

#include "model/Font.h"
#include "render/dc/LogFont.h"

namespace vellumora::render {

// The font a label's text is measured and drawn with: the record's face and logical height,
// weight 700 when bold (else the default weight), italic, underline and strike-out.
LogFont LabelLogFont(const model::Font& font);

}  // namespace vellumora::render
