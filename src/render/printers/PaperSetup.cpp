/*
 * Builds one run's PaperSetup from the stored printer settings. The left and top unprintable edges
 * become the offsets, and any ratio that settings::RatioUsable rejects becomes 1.0. The paper is
 * either the custom size or a row of the standard table. The usable area is the paper less the
 * right and bottom edges. The PrinterList overload only forwards that list's settings.
 */
#include "render/printers/PaperSetup.h"

#include "render/printers/PrinterList.h"

namespace vellumora::render {
namespace {

// A stored ratio that is not usable means "not calibrated".
double UsableRatio(double ratio) { return settings::RatioUsable(ratio) ? ratio : 1.0; }

}  // namespace

const StandardPaper& StandardPaperAt(int32_t index) {
  // Any index outside the table gives kStandardPapers[2], A4, so -1 or 8 both give 210 x 297.
  if (index < 0 || index >= static_cast<int32_t>(kStandardPapers.size())) return kStandardPapers[2];
  return kStandardPapers[static_cast<size_t>(index)];
}

PaperSetup PaperSetup::Fill(const PrinterList& printers) { return Fill(printers.Settings()); }

PaperSetup PaperSetup::Fill(const settings::PrinterSettings& settings) {
  PaperSetup paper;
  paper.offset_left = settings.edge_left;
  paper.offset_top = settings.edge_top;
  paper.ratio_x = UsableRatio(settings.rate_x);
  paper.ratio_y = UsableRatio(settings.rate_y);
  if (settings.use_custom_paper != 0) {
    paper.paper_width = settings.custom_paper_width;
    paper.paper_height = settings.custom_paper_height;
  } else {
    const StandardPaper& standard = StandardPaperAt(settings.paper_selection);
    paper.paper_width = standard.width_mm;
    paper.paper_height = standard.height_mm;
  }
  // For example, A4 with edge_right 5 gives usable_width 210 - 5 = 205.
  paper.usable_width = paper.paper_width - settings.edge_right;
  paper.usable_height = paper.paper_height - settings.edge_bottom;
  return paper;
}

}  // namespace vellumora::render
