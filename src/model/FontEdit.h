#pragma once

#include "model/Font.h"
#include "util/FontChooser.h"

namespace vellumora::model {

// Runs the font dialog on the record. On OK stores point size, colour, face, height, the
// effects and bold (weight above 400) and returns true; on cancel changes nothing.
bool EditFontRecord(util::FontChooser& owner, Font& font);

}  // namespace vellumora::model
