/*
 * Builds a Format run's sheets once, keeping only each place's rectangle and overflow flags, and
 * makes a page's texts again when asked. Build saves the random generator as each page begins
 * while it measures every place in order. PageWithTexts copies that saved state and measures the
 * page's places again from it, so the same texts come out.
 */
#include "render/layout/FormatPrintLayout.h"

#include "render/layout/LabelFont.h"
#include "render/layout/PrintRun.h"

namespace vellumora::render {

bool FormatPrintLayout::Build(LabelMeasurer& measurer, const PaperSetup& paper,
                              const model::BaseFormat& project, const model::Align& align,
                              model::CrtRandom& random, util::MessageBoxService& messages) {
  const LayoutGrid grid = StartBuild(paper, project);
  rings_mm_ = RingsAllowanceMm(project.common.border);

  const PrintRunPlaces places = SingleFormatRunPlaces(project.trace, grid);
  // An empty run is no failure: the layout just has no pages.
  if (places.Empty()) return true;
  if (!CheckRunSize(places, messages)) return false;

  measurer_ = &measurer;
  align_ = align;
  start_ = places.start;
  per_page_ = grid.PerPage();
  label_width_ = grid.LabelWidthHundredths();
  label_height_ = grid.LabelHeightHundredths();
  MeasurerFontGuard font(measurer, LabelLogFont(project.font));
  maker_ = std::make_unique<model::FormatTextMaker>(project.rows, measurer);
  LayOutPlaces(grid, places.total, places.start, pages_, [&](FormatLabelItem& item, int64_t i) {
    // The state is saved before the page's first place is measured, so page_random_[p] is where
    // place p * per_page_ starts. Layout runs from place 0, so every page start is seen.
    if (i % per_page_ == 0) page_random_.push_back(random);
    MeasureItem(item, i, random);
    // Only the flags stay: the texts are made again with their page.
    item.block = model::FormatTextBlock();
  });
  return true;
}

void FormatPrintLayout::MeasureItem(FormatLabelItem& item, int64_t place,
                                    model::CrtRandom& random) const {
  // Skipped places draw no random numbers, here and in PageWithTexts alike, which keeps the replay
  // in step.
  if (item.skip) return;
  // The run is capped, so the label's number fits.
  item.MeasureText(*maker_, static_cast<int32_t>(place - start_), align_, label_width_,
                   label_height_, rings_mm_, random);
}

FormatLayoutPage FormatPrintLayout::PageWithTexts(int page) const {
  if (page < 0 || page >= PageCount()) return {};
  FormatLayoutPage texts = pages_[static_cast<size_t>(page)];
  model::CrtRandom random = page_random_[static_cast<size_t>(page)];
  MeasurerFontGuard font(*measurer_, LabelLogFont(Project()->font));
  // Every page but the last is full, so a page's first place is page * per_page_. Items are
  // visited in the same row order that Build used.
  int64_t place = page * per_page_;
  for (FormatLayoutRow& row : texts.rows)
    for (FormatLabelItem& item : row.items) MeasureItem(item, place++, random);
  return texts;
}

}  // namespace vellumora::render
