#pragma once

#include <QFont>
#include <QString>
#include <vector>

namespace vellumora::render {

// One line a painter draws under or through a run of text: from the run's start to its end,
// `offset` below the baseline (negative: above it), `thickness` thick, with flat ends. Lengths
// are logical units, x from the text's start.
struct TextDecoration {
  double x = 0;
  double width = 0;
  double offset = 0;
  double thickness = 0;
};

// The underlines and strike-out lines that QPainter::drawText draws for the text in the font,
// noted by a device that draws nothing. The painter works them out run by run (a run per
// script, direction and fallback font, each with its own thickness and place), and no public
// interface tells them otherwise; a part of the text drawn glyph by glyph then gets the same
// lines as the whole text.
std::vector<TextDecoration> DecorationsOfDrawnText(const QString& text, const QFont& font);

}  // namespace vellumora::render
