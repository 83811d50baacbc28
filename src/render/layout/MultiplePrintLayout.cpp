#include "render/layout/MultiplePrintLayout.h"

#include "render/layout/LabelFont.h"

namespace vellumora::render {

bool MultiplePrintLayout::Build(LabelMeasurer& measurer, const PaperSetup& paper,
                                const model::BaseMultiple& project,
                                util::MessageBoxService& messages) {
  const LayoutGrid grid = StartBuild(paper, project);
  const MultipleRunPlaces places =
      MultipleRunPlacesOf(project.trace, project.records.Count(), grid);
  if (places.Empty()) return true;
  if (!CheckMultipleRunSize(places, grid, messages)) return false;
  measurer_ = &measurer;
  grid_ = grid;
  places_ = places;
  // Within int: the check bounds the run's sheets.
  page_count_ = static_cast<int>(SheetsOfPlaces(grid, places.total));
  label_width_ = grid.LabelWidthHundredths();
  label_height_ = grid.LabelHeightHundredths();
  return true;
}

MultipleLayoutPage MultiplePrintLayout::PageWithTexts(int page) const {
  if (page < 0 || page >= page_count_) return {};
  const model::BaseMultiple& project = *Project();
  const int32_t records = project.records.Count();
  MeasurerFontGuard font(*measurer_, LabelLogFont(project.font));
  return LayOutSheet<MultipleLabelItem>(
      *grid_, places_.total, places_.start, page, [&](MultipleLabelItem& item, int64_t place) {
        if (item.skip) return;
        // Place start holds the range's first record, each later place the next one.
        const int64_t record = places_.first_record + (place - places_.start);
        if (record >= records) return;  // the list shrank since the build: nothing to show
        item.text.Measure(*measurer_, project.records[static_cast<int32_t>(record)], project.align,
                          label_width_, label_height_);
      });
}

}  // namespace vellumora::render
