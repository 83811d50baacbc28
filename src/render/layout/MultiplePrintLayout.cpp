#include "render/layout/MultiplePrintLayout.h"

#include "render/layout/LabelFont.h"
#include "render/layout/PrintRun.h"

namespace vellumora::render {

bool MultiplePrintLayout::Build(LabelMeasurer& measurer, const PaperSetup& paper,
                                const model::BaseMultiple& project,
                                util::MessageBoxService& messages) {
  const LayoutGrid grid = StartBuild(paper, project);

  const MultipleRunPlaces places =
      MultipleRunPlacesOf(project.trace, project.records.Count(), grid);
  if (places.Empty()) return true;
  if (!CheckRunSize(places, messages)) return false;

  MeasurerFontGuard font(measurer, LabelLogFont(project.font));
  const int32_t width = grid.LabelWidthHundredths();
  const int32_t height = grid.LabelHeightHundredths();
  int32_t record = places.first_record;
  LayOutPlaces(grid, places.total, places.start, pages_, [&](MultipleLabelItem& item, int64_t) {
    if (item.skip) return;
    item.text.Measure(measurer, project.records[record], project.align, width, height);
    ++record;
  });
  return true;
}

}  // namespace vellumora::render
