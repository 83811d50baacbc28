#include "render/printjob/PrintRangeCheck.h"

#include "render/layout/PrintRun.h"
#include "render/layout/PrintableArea.h"

namespace vellumora::render {
namespace {

std::string Counted(int64_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string OffSheet(const std::string& what, int64_t number, const std::string& sheet_holds) {
  return "The print range starts at " + what + " " + std::to_string(number) +
         ", but a sheet holds only " + sheet_holds + ".\nPlease choose a start on the sheet.";
}

std::string Nothing(const std::string& why) { return kNothingToPrint + why; }

// Why no label can print on the paper: the unprintable edges take all of it, or not one label
// fits (the layout grid is empty). Written as "not (fits)" so that a size that is not a number
// counts as not fitting. Empty when labels fit.
std::string NoLabelFits(const PaperSetup& paper, const model::Place& place) {
  if (AreaEmpty(PrintableAreaOf(paper)))
    return Nothing("the unprintable edges leave no room on the paper.");
  if (!LayoutGrid(paper, place).Empty()) return std::string();
  if (!(place.label_width <= paper.paper_width) || !(place.label_height <= paper.paper_height))
    return Nothing("the label is larger than the paper.");
  if (!(place.label_width <= paper.usable_width) || !(place.label_height <= paper.usable_height))
    return Nothing("the label does not fit inside the unprintable edges of the paper.");
  return Nothing("the margins leave no room for a label on the paper.");
}

// A Single or Format range that starts on the sheet and still holds no label: its count of
// the checked kind is below 1.
std::string EmptyCountMessage(const model::TraceSF& trace) {
  switch (trace.count_kind) {
    case model::TraceSF::kByPages:
      return Nothing("the page count of the print range is " + std::to_string(trace.page_count) +
                     ".");
    case model::TraceSF::kByRows:
      return Nothing("the row count of the print range is " + std::to_string(trace.row_count) +
                     ".");
    case model::TraceSF::kByLabels:
      return Nothing("the label count of the print range is " + std::to_string(trace.label_count) +
                     ".");
    default:
      return Nothing("the print range counts neither pages, rows nor labels.");
  }
}

// A run whose labels all lie off the part of the paper the printer prints on would come out as
// blank paper. Says whether the calibration ratios put them there. Empty when a label lands.
std::string OffPrintableArea(const PaperSetup& paper, const model::Place& place,
                             const PrintRunPlaces& places) {
  const LabelRectMm area = PrintableAreaOf(paper);
  if (RunReachesPrintableArea(places, LayoutGrid(paper, place), area)) return std::string();
  PaperSetup uncalibrated = paper;
  uncalibrated.ratio_x = uncalibrated.ratio_y = 1.0;
  if (RunReachesPrintableArea(places, LayoutGrid(uncalibrated, place), area))
    return Nothing("the calibration ratios move every label off the printable part of the paper.");
  return Nothing("every label lies in the unprintable edges of the paper.");
}

std::string SingleFormatRefusal(const PaperSetup& paper, const model::Place& place,
                                const model::TraceSF& trace) {
  std::string no_fit = NoLabelFits(paper, place);
  if (!no_fit.empty()) return no_fit;
  const LayoutGrid grid(paper, place);
  std::string off_sheet = StartOffSheetMessage(trace, SheetGrid::Of(grid), kSingleFormatPlaceName);
  if (!off_sheet.empty()) return off_sheet;
  const PrintRunPlaces places = SingleFormatRunPlaces(trace, grid);
  if (places.Empty()) return EmptyCountMessage(trace);
  return OffPrintableArea(paper, place, places);
}

}  // namespace

std::string StartOffSheetMessage(const model::Trace& trace, SheetGrid sheet,
                                 const char* place_name) {
  if (sheet.Empty()) return std::string();
  // Numbers are shown 1-based, as the trace editors take them.
  if (trace.start_by_place != 0) {
    const int64_t places = int64_t{sheet.columns} * sheet.rows;
    if (trace.start_place < places) return std::string();
    const std::string name = place_name;
    return OffSheet(name, int64_t{trace.start_place} + 1, Counted(places, name, name + "s"));
  }
  if (trace.start_row >= sheet.rows) {
    return OffSheet("row", int64_t{trace.start_row} + 1,
                    Counted(sheet.rows, "row of labels", "rows of labels"));
  }
  if (trace.start_column >= sheet.columns) {
    return OffSheet("column", int64_t{trace.start_column} + 1,
                    Counted(sheet.columns, "column of labels", "columns of labels"));
  }
  return std::string();
}

std::string RunRefusal(const PaperSetup& paper, const model::BaseSingle& project) {
  return SingleFormatRefusal(paper, project.place, project.trace);
}

std::string RunRefusal(const PaperSetup& paper, const model::BaseFormat& project) {
  return SingleFormatRefusal(paper, project.place, project.trace);
}

std::string RunRefusal(const PaperSetup& paper, const model::BaseMultiple& project) {
  std::string no_fit = NoLabelFits(paper, project.place);
  if (!no_fit.empty()) return no_fit;
  const LayoutGrid grid(paper, project.place);
  std::string off_sheet =
      StartOffSheetMessage(project.trace, SheetGrid::Of(grid), kMultiplePlaceName);
  if (!off_sheet.empty()) return off_sheet;
  const int32_t records = project.records.Count();
  const MultipleRunPlaces places = MultipleRunPlacesOf(project.trace, records, grid);
  if (!places.Empty()) return OffPrintableArea(paper, project.place, places);
  if (records == 0) return Nothing("the project has no records.");
  if (places.first_record >= records) {
    return Nothing("the record range starts after the last record (" +
                   Counted(records, "record", "records") + ").");
  }
  return Nothing("the record range ends before it starts (records " +
                 std::to_string(int64_t{places.first_record} + 1) + " to " +
                 std::to_string(project.trace.last_record) + ").");
}

bool CheckRunPrints(util::MessageBoxService& messages, const std::string& refusal) {
  if (refusal.empty()) return true;
  messages.Show(refusal, util::kMessageCaption, util::MessageButtons::Ok,
                util::MessageIcon::Warning);
  return false;
}

}  // namespace vellumora::render
