#pragma once

#include <QImage>
#include <QSize>

#include "pages/preview/PreviewedLayout.h"
#include "render/dc/Dc.h"
#include "render/drawing/LabelImageSet.h"
#include "render/drawing/LabelPainter.h"

namespace vellumora::pages {

// The resolution that shows hundredths of an inch at their true size: the screen's physical
// dots per inch, or its logical resolution when the screen reports no believable physical
// size (virtual and headless screens).
int TrueSizeDpi(double physical_dpi, double logical_dpi);

// Draws the close-up on a device context in MM_LOENGLISH whose device (0, 0) is the view's
// top-left corner: the usable part of the paper as a white area from the corner of the view's
// drawing area (the client rectangle less 10 on every side), two lines marking the printable
// corner, and the layout's first sheet as the printer places it, with the false border. The
// label state and the mapping mode are put back afterwards. False when memory ran out while the
// sheet was drawn (PreviewedLayout::DrawSheet).
bool DrawCloseUp(render::Dc& dc, const util::Rect& client, const PreviewedLayout& layout,
                 const render::LabelPainter& painter);

// The close-up as a picture of the view's size at that resolution, on the background colour.
// A null image for an empty size, when it could not be allocated or when memory ran out while
// its sheet was drawn.
QImage RenderCloseUp(const PreviewedLayout& layout, const render::LabelImageSet& images,
                     const render::FalseBorderStyle& false_border, QSize size, int dpi_x, int dpi_y,
                     util::ColorRef background);

}  // namespace vellumora::pages
