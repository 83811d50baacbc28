/*
 * Builds the per-run painter, making the background brush once, and draws one label in layers. Its
 * outer and border-adjusted inner rectangles are computed first. The background region is filled,
 * the Zorder's positions are walked to draw images, the border and clipped text, and the false
 * border goes last on the outer rectangle.
 */
#include "render/drawing/LabelPainter.h"

#include "render/drawing/BackgroundBrush.h"
#include "render/drawing/BorderDrawing.h"
#include "render/drawing/LabelImageDrawing.h"
#include "util/Units.h"

namespace vellumora::render {

LabelPainter::LabelPainter(const model::Place& place, const model::Zorder& zorder,
                           const model::CommonProps& common, const LabelImageSet& images,
                           FalseBorderStyle false_border)
    : place_(place),
      zorder_(zorder),
      common_(common),
      images_(images),
      false_border_(false_border) {
  Brush brush;
  // A brush that cannot be made leaves background_ empty, so DrawLabelLayers skips the fill.
  if (CreateBackgroundBrush(common.bkgnd, &brush)) background_ = brush;
}

void DrawLabelLayers(Dc& dc, int32_t x, int32_t y, const LabelPainter& painter, bool y_up,
                     bool draw_false_border, const LabelTextDrawer& draw_text) {
  const model::Border& border = painter.Common().border;
  const LabelRects rects = ComputeLabelRects(x, y, painter.Place(), border, y_up);

  if (painter.BackgroundBrush()) {
    // adjust_background picks whether the fill stops at the inner rectangle or covers the whole
    // label.
    const util::Rect& area = border.adjust_background != 0 ? rects.inner : rects.outer;
    std::optional<Region> region = MakeBackgroundRegion(
        border, painter.Common().bkgnd, area, util::MmToHundredthsInch(border.corner_width),
        util::MmToHundredthsInch(border.corner_height), y_up);
    // No region (no rings, a shape the inset empties, or an unknown shape) means no fill.
    if (region) dc.FillRgn(*region, *painter.BackgroundBrush());
  }

  for (int32_t position = 0; position < model::Zorder::kItemCount; ++position) {
    const int32_t item = painter.Zorder().ItemAtPosition(position);
    if (item >= model::Zorder::kItemImage1 && item < model::Zorder::kItemMark1) {
      // The item's distance from kItemImage1 is the slot into both Images() and Common().images.
      const int32_t slot = item - model::Zorder::kItemImage1;
      DrawLabelImage(dc, painter.Images().At(slot),
                     border.adjust_images != 0 ? rects.inner : rects.outer,
                     painter.Common().images[slot], y_up);
    } else if (item == model::Zorder::kItemBorder) {
      // The border always uses the inner rectangle, whatever adjust_images says.
      DrawBorder(dc, rects.inner.left, rects.inner.top, rects.inner.right, rects.inner.bottom,
                 border, y_up);
    } else if (item == model::Zorder::kItemText && draw_text) {
      // Text that does not fit stops at the label's edge, on every device alike: it must not
      // run across the neighbouring labels or off the paper.
      const DcSaveGuard guard(dc);
      // The guard restores the clip when this branch ends, so it does not reach later layers or
      // labels.
      dc.IntersectClipRect(rects.outer.left, rects.outer.top, rects.outer.right,
                           rects.outer.bottom);
      // Text is placed from the outer corner, not the inner one.
      draw_text(dc, rects.outer.left, rects.outer.top, y_up);
    }
  }

  if (draw_false_border) {
    // Drawn after every layer so it lies on top: one rectangle ring of the options' thickness and
    // colour round the outer rectangle.
    const model::Border frame =
        FalseBorderRecord(painter.FalseBorder().thickness, painter.FalseBorder().color);
    DrawBorder(dc, rects.outer.left, rects.outer.top, rects.outer.right, rects.outer.bottom, frame,
               y_up);
  }
}

}  // namespace vellumora::render
