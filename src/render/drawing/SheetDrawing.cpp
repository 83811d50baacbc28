/*
 * Draws label sheets for preview, close-up and printer. Each Draw*Sheet function checks the page
 * index first. ForEachLabel then walks the page's rows and calls back for each unskipped item,
 * with one offset worked out for the whole page. The callback turns the item's millimetre
 * rectangle into a device origin through LabelOrigin. It then goes through DrawLabelOf or
 * DrawFormatLabel to DrawLabelWithText, where DrawLabelLayers draws the layers and calls back for
 * the text inside the label's outer rectangle. Text shared by every label is passed as lasting, so
 * the TextClipper can keep its cached work across labels.
 */
#include "render/drawing/SheetDrawing.h"

#include "render/drawing/LabelText.h"
#include "util/Units.h"

namespace vellumora::render {
namespace {

struct SheetOffset {
  int32_t x = 0;
  int32_t y = 0;
};

// Only printer output is shifted by the paper's printable offset; preview, close-up and a missing
// paper get a zero offset, so labels stay relative to the paper's corner.
SheetOffset OffsetFor(const PaperSetup* paper, bool for_printer) {
  if (!for_printer || paper == nullptr) return {};
  return SheetOffset{util::MmToHundredthsInch(paper->offset_left),
                     util::MmToHundredthsInch(paper->offset_top)};
}

// Calls draw(item, offset) for every label of the page that is not skipped, row by row.
template <typename Page, typename Draw>
void ForEachLabel(const Page& page, const PaperSetup* paper, bool for_printer, Draw&& draw) {
  // Worked out once per page, since every label of the page sits on the same paper.
  const SheetOffset offset = OffsetFor(paper, for_printer);
  for (const auto& row : page.rows)
    for (const auto& item : row.items)
      if (!item.skip) draw(item, offset);
}

template <typename Layout>
bool HasPage(const Layout& layout, int page) {
  // Rejects negative indexes and those at or past PageCount, so the callers' page lookups only
  // ever see valid indexes.
  return page >= 0 && page < layout.PageCount();
}

// The label with its layers, its text drawn by draw_text(label rectangle).
template <typename DrawText>
void DrawLabelWithText(Dc& dc, int32_t x, int32_t y, const LabelPainter& painter, bool y_up,
                       bool draw_false_border, DrawText&& draw_text) {
  DrawLabelLayers(
      dc, x, y, painter, y_up, draw_false_border,
      [&](Dc& target, int32_t left, int32_t top, bool up) {
        // The rectangle is built from the coordinates and direction that DrawLabelLayers passes
        // in, not from (x, y), so the text follows the origin each layer is drawn at.
        draw_text(target,
                  ComputeLabelRects(left, top, painter.Place(), painter.Common().border, up).outer,
                  up);
      });
}

void DrawLabelOf(Dc& dc, int32_t x, int32_t y, const TextBlock& text, const LabelPainter& painter,
                 bool y_up, bool draw_false_border, bool lasting) {
  DrawLabelWithText(dc, x, y, painter, y_up, draw_false_border,
                    [&](Dc& target, const util::Rect& label, bool up) {
                      // Only the outer rectangle is passed, so the text is clipped to the whole
                      // label rather than to the Border's inner rectangle.
                      DrawTextBlock(target, painter.Clipper(), label, text, up, lasting);
                    });
}

}  // namespace

DcPoint LabelOrigin(const LabelRectMm& rect, int32_t offset_x, int32_t offset_y, bool y_up) {
  const int32_t left = util::MmToHundredthsInch(rect.left);
  const int32_t top = util::MmToHundredthsInch(rect.top);
  // With top 1000 and offset_y 20, the printer (y up) gets y = -980 and the preview gets y = 980;
  // x is left less offset_x in both cases.
  return DcPoint{left - offset_x, y_up ? offset_y - top : top - offset_y};
}

void DrawLabel(Dc& dc, int32_t x, int32_t y, const TextBlock& text, const LabelPainter& painter,
               bool y_up, bool draw_false_border) {
  // With lasting false, the clipper caches nothing under the text's address and uses its passing
  // buffers instead.
  DrawLabelOf(dc, x, y, text, painter, y_up, draw_false_border, false);
}

void DrawFormatLabel(Dc& dc, const FormatLabelItem& item, const LabelPainter& painter,
                     int32_t offset_x, int32_t offset_y, bool y_up, bool draw_false_border) {
  const DcPoint at = LabelOrigin(item.rect, offset_x, offset_y, y_up);
  DrawLabelWithText(dc, at.x, at.y, painter, y_up, draw_false_border,
                    [&](Dc& target, const util::Rect& label, bool up) {
                      DrawFormatTextBlock(target, painter.Clipper(), label, item.block, up);
                    });
}

void DrawSingleSheet(Dc& dc, const LabelPainter& painter, const SinglePrintLayout& layout, int page,
                     bool for_printer, bool draw_false_border) {
  if (!HasPage(layout, page)) return;
  // Every label shows the layout's one text: it is cut once for all of them.
  ForEachLabel(layout.Pages()[static_cast<size_t>(page)], layout.Paper(), for_printer,
               [&](const SingleLabelItem& item, SheetOffset offset) {
                 // for_printer also serves as y_up, since only printer output has the y axis up.
                 const DcPoint at = LabelOrigin(item.rect, offset.x, offset.y, for_printer);
                 DrawLabelOf(dc, at.x, at.y, layout.Text(), painter, for_printer, draw_false_border,
                             true);
               });
}

void DrawMultipleSheet(Dc& dc, const LabelPainter& painter, const MultiplePrintLayout& layout,
                       int page, bool for_printer, bool draw_false_border) {
  if (!HasPage(layout, page)) return;
  // The layout keeps no places: this sheet is laid out and measured now.
  ForEachLabel(layout.PageWithTexts(page), layout.Paper(), for_printer,
               [&](const MultipleLabelItem& item, SheetOffset offset) {
                 const DcPoint at = LabelOrigin(item.rect, offset.x, offset.y, for_printer);
                 // item.text comes from PageWithTexts for this call only, so it goes through
                 // DrawLabel, which draws it as not lasting.
                 DrawLabel(dc, at.x, at.y, item.text, painter, for_printer, draw_false_border);
               });
}

void DrawFormatSheet(Dc& dc, const LabelPainter& painter, const FormatPrintLayout& layout, int page,
                     bool for_printer, bool draw_false_border) {
  if (!HasPage(layout, page)) return;
  // The layout keeps no texts: they are made again for this page only.
  ForEachLabel(layout.PageWithTexts(page), layout.Paper(), for_printer,
               [&](const FormatLabelItem& item, SheetOffset offset) {
                 // No lasting flag is passed because Format cells decide it themselves: fixed
                 // texts are lasting and generated ones are not.
                 DrawFormatLabel(dc, item, painter, offset.x, offset.y, for_printer,
                                 draw_false_border);
               });
}

}  // namespace vellumora::render
