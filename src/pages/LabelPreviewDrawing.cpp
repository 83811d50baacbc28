/*
 * Draws the live preview's label and tells whether its text overflows, both through one measuring
 * step so that the picture and the warning agree. The text is measured on a fixed device with the
 * project's label font and alignment, then painted with the images and border at the origin.
 */
#include "pages/LabelPreviewDrawing.h"

#include "render/drawing/LabelGdiState.h"
#include "render/drawing/LabelPainter.h"
#include "render/drawing/SheetDrawing.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/layout/LabelFont.h"
#include "render/layout/TextBlock.h"
#include "util/Units.h"

namespace vellumora::pages {

namespace {

render::TextBlock MeasurePreviewText(const model::Base& project, std::string_view text,
                                     int32_t width, int32_t height) {
  render::FixedDeviceMeasurer measurer;
  render::TextBlock block;
  // The guard keeps the label font selected only while the block is measured.
  render::MeasurerFontGuard font(measurer, render::LabelLogFont(project.font));
  block.Measure(measurer, text, project.align, width, height);
  return block;
}

}  // namespace

void DrawPreviewLabelOf(render::Dc& dc, const model::Base& project, std::string_view text,
                        const render::LabelImageSet& images, int32_t width, int32_t height) {
  render::ScopedLabelGdi gdi(dc, project.font, project.common.border, false);
  const render::TextBlock block = MeasurePreviewText(project, text, width, height);
  const render::LabelPainter painter(project, images);
  render::DrawLabel(dc, 0, 0, block, painter, false, false);
}

render::TextOverflow PreviewTextOverflow(const model::Base& project, std::string_view text) {
  // The project's label sides are in millimetres here and are converted to hundredths of an inch,
  // the units the text is measured in.
  const render::TextBlock block =
      MeasurePreviewText(project, text, util::MmToHundredthsInch(project.place.label_width),
                         util::MmToHundredthsInch(project.place.label_height));
  return render::TextOverflow::Of(block.GetRect(), project.place, project.common.border);
}

}  // namespace vellumora::pages
