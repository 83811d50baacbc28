#include "pages/preview/CloseUpPicture.h"

#include <cmath>

#include "render/dc/Brush.h"
#include "render/dc/ImageDc.h"
#include "render/drawing/LabelGdiState.h"
#include "util/Units.h"

namespace vellumora::pages {
namespace {

// Physical resolutions outside this range come from screens that report a made-up size.
constexpr double kLowestBelievableDpi = 30.0;
constexpr double kHighestBelievableDpi = 1200.0;
constexpr int kFallbackDpi = 96;

// The two corner lines from (x, y): down to y = -1000 and right to x = 1000.
void DrawCornerLines(render::Dc& dc, int32_t x, int32_t y) {
  dc.MoveTo(x, y);
  dc.LineTo(x, -1000);
  dc.MoveTo(x, y);
  dc.LineTo(1000, y);
}

}  // namespace

int TrueSizeDpi(double physical_dpi, double logical_dpi) {
  for (double dpi : {physical_dpi, logical_dpi}) {
    if (std::isfinite(dpi) && dpi >= kLowestBelievableDpi && dpi <= kHighestBelievableDpi)
      return static_cast<int>(std::lround(dpi));
  }
  return kFallbackDpi;
}

bool DrawCloseUp(render::Dc& dc, const util::Rect& client, const PreviewedLayout& layout,
                 const render::LabelPainter& painter) {
  if (layout.Empty()) return true;
  const model::Base& project = *layout.Project();
  const render::PaperSetup& paper = *layout.Paper();
  render::DcSaveGuard guard(dc);  // the window origin moves below
  render::ScopedLabelGdi gdi(dc, project.font, project.common.border, true);

  const render::DcPoint area_corner = dc.DPtoLP({client.left + 10, client.top + 10});
  const int32_t offset_left = util::MmToHundredthsInch(paper.offset_left);
  const int32_t offset_top = util::MmToHundredthsInch(paper.offset_top);
  const int32_t usable_width = util::MmToHundredthsInch(paper.usable_width);
  const int32_t usable_height = util::MmToHundredthsInch(paper.usable_height);
  dc.FillRect(util::Rect{area_corner.x, area_corner.y, area_corner.x + usable_width,
                         area_corner.y - usable_height},
              render::Brush::Solid(0xFFFFFF));

  // The printable corner, marked once in paper coordinates and once from the origin that the
  // printer's device would have there: both pairs must meet.
  DrawCornerLines(dc, offset_left, -offset_top);
  dc.SetWindowOrg(-offset_left, offset_top);
  DrawCornerLines(dc, 0, 0);

  return layout.PageCount() == 0 || layout.DrawSheet(dc, painter, 0, true, true);
}

QImage RenderCloseUp(const PreviewedLayout& layout, const render::LabelImageSet& images,
                     const render::FalseBorderStyle& false_border, QSize size, int dpi_x, int dpi_y,
                     util::ColorRef background) {
  if (size.isEmpty()) return QImage();
  QImage picture(size, QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  picture.fill(render::ToQColor(background));
  if (layout.Empty()) return picture;
  {
    render::ImageDc dc(&picture, dpi_x, dpi_y);
    const render::LabelPainter painter(*layout.Project(), images, false_border);
    if (!DrawCloseUp(dc, util::Rect{0, 0, size.width(), size.height()}, layout, painter))
      return QImage();
  }
  return picture;
}

}  // namespace vellumora::pages
