#include "pages/preview/PreviewPageRender.h"

#include <algorithm>

#include "controls/MemDC.h"
#include "render/dc/Brush.h"
#include "render/dc/DeviceCaps.h"
#include "render/dc/Pen.h"
#include "render/dc/RecordingDc.h"
#include "render/drawing/LabelGdiState.h"
#include "render/drawing/LabelPainter.h"
#include "util/Units.h"

namespace vellumora::pages {
namespace {

// Blank paper over the strips the printer cannot reach, or lines along their inner edges.
void DrawUnprintableEdges(render::Dc& dc, const PreviewLook& look, int32_t width, int32_t height,
                          int32_t left_edge, int32_t top_edge) {
  if (look.draw_mode == kDrawRealPage) {
    const render::Brush paper = render::Brush::Solid(look.paper_color);
    dc.FillRect(util::Rect{0, 0, width, top_edge}, paper);
    dc.FillRect(util::Rect{0, 0, left_edge, height}, paper);
  } else if (look.draw_mode == kDrawEdgeLines) {
    const render::Pen previous =
        dc.SelectPen(render::Pen::Solid(look.edge_thickness, look.edge_color));
    dc.MoveTo(left_edge, top_edge);
    dc.LineTo(width, top_edge);
    dc.MoveTo(left_edge, top_edge);
    dc.LineTo(left_edge, height);
    dc.SelectPen(previous);
  }
}

}  // namespace

PreviewBitmapSize PreviewBitmapSizeFor(const render::PaperSetup& paper,
                                       const PreviewBitmapLimits& limits) {
  PreviewBitmapSize size;
  const int32_t width = util::MmToHundredthsInch(paper.paper_width);
  const int32_t height = util::MmToHundredthsInch(paper.paper_height);
  if (width <= 0 || height <= 0 || limits.max_side <= 0 || limits.max_pixels <= 0) return size;
  size.width = std::min(width, limits.max_side);
  size.height = std::min(height, limits.max_side);
  if (int64_t{size.width} * size.height > limits.max_pixels) {
    // Keep the whole width where it fits and give up rows at the bottom.
    size.width = static_cast<int32_t>(std::min<int64_t>(size.width, limits.max_pixels));
    size.height = static_cast<int32_t>(limits.max_pixels / size.width);
  }
  size.cut = size.width != width || size.height != height;
  return size;
}

PreviewLook PreviewLook::From(int page, int32_t draw_mode, bool false_border,
                              const settings::AppOptions& options) {
  PreviewLook look;
  look.page = page;
  look.draw_mode = draw_mode;
  look.false_border = false_border;
  look.paper_color = options.PaperColor;
  look.edge_color = options.EdgeColor;
  look.edge_thickness = options.EdgeThickness;
  look.false_border_color = options.FalseBorderColor;
  look.false_border_thickness = options.FalseBorderThickness;
  return look;
}

QImage RenderPreviewPage(const PreviewedLayout& layout, const render::LabelImageSet& images,
                         const PreviewLook& look, const PreviewBitmapLimits& limits) {
  if (layout.Empty() || look.page < 0 || look.page >= layout.PageCount()) return QImage();
  const render::PaperSetup& paper = *layout.Paper();
  const PreviewBitmapSize size = PreviewBitmapSizeFor(paper, limits);
  if (size.Empty()) return QImage();

  const model::Base& project = *layout.Project();
  const render::RecordingDc screen(render::ScreenDeviceCaps());
  controls::MemDC memory(screen, size.width, size.height);
  if (memory.Image().isNull()) return QImage();  // out of memory
  render::Dc& dc = memory.Dc();
  {
    render::ScopedLabelGdi gdi(dc, project.font, project.common.border, false);
    dc.FillRect(util::Rect{0, 0, size.width + 10, size.height + 10},
                render::Brush::Solid(look.paper_color));
    const render::LabelPainter painter(
        project, images,
        render::FalseBorderStyle{look.false_border_thickness, look.false_border_color});
    // A page drawn in part would pass for the page: none, as when the bitmap cannot be had.
    if (!layout.DrawSheet(dc, painter, look.page, false, look.false_border)) return QImage();
    DrawUnprintableEdges(dc, look, size.width, size.height,
                         util::MmToHundredthsInch(paper.offset_left),
                         util::MmToHundredthsInch(paper.offset_top));
  }
  // Copied while the context still paints on it (Qt copies such an image in full), so the
  // picture outlives the memory context.
  return memory.Image();
}

}  // namespace vellumora::pages
