#pragma once

#include <QImage>
#include <cstdint>

#include "pages/preview/PreviewedLayout.h"
#include "render/drawing/LabelImageSet.h"
#include "render/printers/PaperSetup.h"
#include "settings/AppOptions.h"
#include "util/ColorRef.h"

namespace vellumora::pages {

// The preview's three ways of showing the unprintable top and left strips, in the order of
// its radio buttons (and of the stored choice).
enum PreviewDrawMode : int32_t { kDrawRealPage = 0, kDrawEdgeLines = 1, kHideEdges = 2 };

// How large a page bitmap may grow. A custom paper has no upper size, and one pixel stands for
// 0.01 inch: a long roll would ask for gigabytes. Beyond these the bitmap holds the paper's
// top-left part only (the part the labels fill first).
struct PreviewBitmapLimits {
  int32_t max_side = 32767;                // what the raster painter can address
  int64_t max_pixels = int64_t{32} << 20;  // 128 MB at 4 bytes a pixel (A0 takes 62 MB)
};

struct PreviewBitmapSize {
  int32_t width = 0;
  int32_t height = 0;
  bool cut = false;  // smaller than the paper
  bool Empty() const { return width <= 0 || height <= 0; }
};

// The paper in pixels, one per hundredth of an inch (truncated), held within the limits.
PreviewBitmapSize PreviewBitmapSizeFor(const render::PaperSetup& paper,
                                       const PreviewBitmapLimits& limits = {});

// Everything a page's picture depends on besides the layout and its images: a preview draws a
// page again only when one of these changed.
struct PreviewLook {
  int page = 0;
  int32_t draw_mode = kDrawRealPage;
  bool false_border = false;
  util::ColorRef paper_color = 0xFFFFFF;
  util::ColorRef edge_color = 0;
  int32_t edge_thickness = 1;
  util::ColorRef false_border_color = 0;
  int32_t false_border_thickness = 1;

  // The page and switches with the looks of the general options.
  static PreviewLook From(int page, int32_t draw_mode, bool false_border,
                          const settings::AppOptions& options);
  bool operator==(const PreviewLook&) const = default;
};

// Draws one page of the layout as the preview shows it: the paper colour, the labels through
// the sheet drawer (not for the printer, with the false border when asked), then the
// unprintable strips as blank paper or edge lines. A null image when there is no such page or
// the bitmap could not be allocated.
QImage RenderPreviewPage(const PreviewedLayout& layout, const render::LabelImageSet& images,
                         const PreviewLook& look, const PreviewBitmapLimits& limits = {});

}  // namespace vellumora::pages
