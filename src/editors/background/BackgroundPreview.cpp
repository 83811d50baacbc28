/*
 * Draws the background preview. It fits the label into the area less a 5-pixel margin and brings
 * the border's corner sizes to the same scale. It then builds the background brush and the label's
 * background region and fills the region with the brush, returning early when either cannot be
 * made.
 */
#include "editors/background/BackgroundPreview.h"

#include <optional>

#include "render/dc/Brush.h"
#include "render/dc/Region.h"
#include "render/drawing/BackgroundBrush.h"
#include "render/drawing/LabelShapes.h"
#include "util/Geometry.h"
#include "util/Units.h"

namespace vellumora::editors {

void DrawBackgroundPreview(render::Dc& dc, const util::Rect& area, const model::Border& border,
                           const model::Bkgnd& bkgnd, int32_t label_width, int32_t label_height) {
  constexpr int32_t kMargin = 5;
  const util::Rect room{area.left + kMargin, area.top + kMargin, area.right - kMargin,
                        area.bottom - kMargin};
  const double scale = util::FitScale(label_width, label_height, room);
  const util::Rect label = util::CenterScaledRect(scale, label_width, label_height, room);
  // Corner sizes go from millimetres to hundredths of an inch, the label's unit, then take the
  // same scale, so corners shrink with the label.
  const int32_t corner_width =
      util::TruncateToInt32(util::MmToHundredthsInch(border.corner_width) * scale);
  const int32_t corner_height =
      util::TruncateToInt32(util::MmToHundredthsInch(border.corner_height) * scale);
  render::Brush brush;
  if (!render::CreateBackgroundBrush(bkgnd, &brush)) return;
  std::optional<render::Region> region =
      render::MakeBackgroundRegion(border, bkgnd, label, corner_width, corner_height, false);
  if (region) dc.FillRgn(*region, brush);
}

}  // namespace vellumora::editors
