#include "render/layout/FormatPrintLayout.h"

#include "render/layout/LabelFont.h"
#include "render/layout/PrintRun.h"

namespace vellumora::render {

bool FormatPrintLayout::Build(LabelMeasurer& measurer, const PaperSetup& paper,
                              const model::BaseFormat& project, const model::Align& align,
                              model::CrtRandom& random, util::MessageBoxService& messages) {
  const LayoutGrid grid = StartBuild(paper, project);
  const double rings_mm = RingsAllowanceMm(project.common.border);

  const PrintRunPlaces places = SingleFormatRunPlaces(project.trace, grid);
  if (places.Empty()) return true;
  if (!CheckRunSize(places, messages)) return false;

  MeasurerFontGuard font(measurer, LabelLogFont(project.font));
  const int32_t width = grid.LabelWidthHundredths();
  const int32_t height = grid.LabelHeightHundredths();
  LayOutPlaces(grid, places.total, places.start, pages_, [&](FormatLabelItem& item, int64_t i) {
    if (item.skip) return;
    // The run is capped, so the label's number fits.
    item.MeasureText(measurer, project.rows, static_cast<int32_t>(i - places.start), align, width,
                     height, rings_mm, random);
  });
  return true;
}

}  // namespace vellumora::render
