#pragma once

#include <cstdint>

#include "render/dc/Dc.h"
#include "render/drawing/LabelPainter.h"
#include "render/layout/FormatPrintLayout.h"
#include "render/layout/MultiplePrintLayout.h"
#include "render/layout/SinglePrintLayout.h"
#include "render/layout/TextBlock.h"

namespace vellumora::render {

// The one drawing path of labels: preview (a bitmap in pixels, one pixel per 0.01 inch, y
// down), close-up and printer (MM_LOENGLISH, y up) all call these. Only the target, the y
// direction and the false border differ.
//
// For the printer every label is moved by the printable offset of the layout's paper (the
// device's origin is the printable corner) and drawn with the y axis up; otherwise the origin
// is the paper's corner. A label is placed at its layout position (which carries the
// calibration ratios) and sized by the Place record, so the ratios move labels without
// resizing them. Skipped places are not drawn; a page index outside the layout draws nothing.
// The caller has put the label state on the device context (SelectLabelGdi).

void DrawSingleSheet(Dc& dc, const LabelPainter& painter, const SinglePrintLayout& layout, int page,
                     bool for_printer, bool draw_false_border);
void DrawMultipleSheet(Dc& dc, const LabelPainter& painter, const MultiplePrintLayout& layout,
                       int page, bool for_printer, bool draw_false_border);
void DrawFormatSheet(Dc& dc, const LabelPainter& painter, const FormatPrintLayout& layout, int page,
                     bool for_printer, bool draw_false_border);

// One label with its text at (x, y), hundredths of an inch.
void DrawLabel(Dc& dc, int32_t x, int32_t y, const TextBlock& text, const LabelPainter& painter,
               bool y_up, bool draw_false_border);
// One Format label at its layout place, moved by the offsets (hundredths of an inch; the
// printable corner for the printer, else 0).
void DrawFormatLabel(Dc& dc, const FormatLabelItem& item, const LabelPainter& painter,
                     int32_t offset_x, int32_t offset_y, bool y_up, bool draw_false_border);

// Where a layout place's label goes on the device: its top-left corner converted to hundredths
// of an inch, less the offsets, with y turned upwards for the printer.
DcPoint LabelOrigin(const LabelRectMm& rect, int32_t offset_x, int32_t offset_y, bool y_up);

}  // namespace vellumora::render
