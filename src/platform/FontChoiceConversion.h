#pragma once

#include <QFont>

#include "util/FontChooser.h"

namespace vellumora::platform {

// Font heights in records are LOGFONT heights in logical units of 1/96 inch (the Windows
// program's screen), so 9 points is -12. The conversion keeps that fixed resolution whatever
// the screen, so a record means the same font on every machine.
inline constexpr double kLogicalDpi = 96.0;

// Point size of a LOGFONT-like height: a negative height is the character height; a positive
// one (cell height) is taken the same way; 0 falls back to the point size in tenths, then 9.
double PointSizeOfChoice(const util::FontChoice& choice);

QFont FontChoiceToQFont(const util::FontChoice& choice);
// Height, point size, face, weight and effects of the font; the colour is kept.
util::FontChoice QFontToFontChoice(const QFont& font, util::ColorRef color);

}  // namespace vellumora::platform
