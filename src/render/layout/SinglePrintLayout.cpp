/*
 * Builds a Single project's layout in three steps: measures the edited label text in the project's
 * font, records whether that text overflows the label, then lays out the run's places unless the
 * run is empty or too large.
 */
#include "render/layout/SinglePrintLayout.h"

#include "render/layout/LabelFont.h"
#include "render/layout/PrintRun.h"

namespace vellumora::render {

bool SinglePrintLayout::Build(LabelMeasurer& measurer, const PaperSetup& paper,
                              const model::BaseSingle& project, std::string_view label_text,
                              const model::Align& align, util::MessageBoxService& messages) {
  const LayoutGrid grid = StartBuild(paper, project);
  {
    // The braces confine the font guard to the measuring, so it ends before the overflow check and
    // the layout.
    MeasurerFontGuard font(measurer, LabelLogFont(project.font));
    text_.Measure(measurer, label_text, align, grid.LabelWidthHundredths(),
                  grid.LabelHeightHundredths());
  }
  overflow_ = TextOverflow::Of(text_.GetRect(), project.place, project.common.border);

  const PrintRunPlaces places = SingleFormatRunPlaces(project.trace, grid);
  // An empty run counts as success with no pages, and it is handled before the size check, so it
  // never raises the too-many-labels message.
  if (places.Empty()) return true;
  if (!CheckRunSize(places, messages)) return false;
  LayOutPlaces(grid, places.total, places.start, pages_, [](SingleLabelItem&, int64_t) {});
  return true;
}

}  // namespace vellumora::render
