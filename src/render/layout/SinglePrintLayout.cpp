#include "render/layout/SinglePrintLayout.h"

#include "render/layout/LabelFont.h"
#include "render/layout/PrintRun.h"
#include "util/Units.h"

namespace vellumora::render {

bool SinglePrintLayout::Build(LabelMeasurer& measurer, const PaperSetup& paper,
                              const model::BaseSingle& project, std::string_view label_text,
                              const model::Align& align, util::MessageBoxService& messages) {
  const LayoutGrid grid = StartBuild(paper, project);
  const model::Border& border = project.common.border;
  const double rings_mm = RingsAllowanceMm(border);

  {
    MeasurerFontGuard font(measurer, LabelLogFont(project.font));
    text_.Measure(measurer, label_text, align, grid.LabelWidthHundredths(),
                  grid.LabelHeightHundredths());
  }
  const util::Rect rect = text_.GetRect();
  const double text_width = util::HundredthsInchToMm(rect.Width());
  const double text_height = util::HundredthsInchToMm(rect.Height());
  const double label_width = project.place.label_width;
  const double label_height = project.place.label_height;
  wider_ = text_width > label_width;
  taller_ = text_height > label_height;
  wider_with_rings_ = text_width + rings_mm > label_width;
  taller_with_rings_ = text_height + rings_mm > label_height;

  const PrintRunPlaces places = SingleFormatRunPlaces(project.trace, grid);
  if (places.Empty()) return true;
  if (!CheckRunSize(places, messages)) return false;
  LayOutPlaces(grid, places.total, places.start, pages_, [](SingleLabelItem&, int64_t) {});
  return true;
}

}  // namespace vellumora::render
