// What a preview, close-up or print refuses before laying a project out: a start off the sheet
// (it would leave whole sheets blank before the first label) and a run of no label at all, each
// with a message that says why; and what it lets through.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/printjob/PrintRangeCheck.h"

namespace vellumora::render {
namespace {

// 100 x 100 mm with the right and bottom unprintable edges given; labels of 40 x 20 mm without
// margins or gaps: 2 columns and 5 rows.
PaperSetup Paper(double right_edge = 0, double bottom_edge = 0) {
  settings::PrinterSettings settings;
  settings.use_custom_paper = 1;
  settings.custom_paper_width = 100;
  settings.custom_paper_height = 100;
  settings.edge_left = settings.edge_top = 0;
  settings.edge_right = right_edge;
  settings.edge_bottom = bottom_edge;
  return PaperSetup::Fill(settings);
}

model::Place TwoByFive() {
  model::Place place;
  place.margin_x = place.margin_y = 0;
  place.gap_x = place.gap_y = 0;
  place.label_width = 40;
  place.label_height = 20;
  return place;
}

constexpr const char* kPlease = ".\nPlease choose a start on the sheet.";

TEST(RunRefusal, SingleAndFormatRanges) {
  struct Case {
    const char* name;
    void (*change)(model::BaseSingle&);
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"first place", [](model::BaseSingle&) {}, ""},
      {"last row, last column",
       [](model::BaseSingle& p) {
         p.trace.start_row = 4;
         p.trace.start_column = 1;
       },
       ""},
      {"last place",
       [](model::BaseSingle& p) { p.trace.start_place = 9, p.trace.start_by_place = 1; }, ""},
      {"a start before the sheet prints from its first place",
       [](model::BaseSingle& p) { p.trace.start_row = -3; }, ""},
      {"row beyond the sheet", [](model::BaseSingle& p) { p.trace.start_row = 499; },
       std::string("The print range starts at row 500, but a sheet holds only 5 rows of labels") +
           kPlease},
      {"column beyond the sheet", [](model::BaseSingle& p) { p.trace.start_column = 2; },
       std::string("The print range starts at column 3, but a sheet holds only 2 columns of "
                   "labels") +
           kPlease},
      {"place beyond the sheet",
       [](model::BaseSingle& p) { p.trace.start_place = 10, p.trace.start_by_place = 1; },
       std::string("The print range starts at label 11, but a sheet holds only 10 labels") +
           kPlease},
      {"the row of the other way does not count",
       [](model::BaseSingle& p) {
         p.trace.start_row = 499;
         p.trace.start_by_place = 1;
       },
       ""},
      {"no pages", [](model::BaseSingle& p) { p.trace.page_count = 0; },
       "Nothing to print: the page count of the print range is 0."},
      {"no rows",
       [](model::BaseSingle& p) {
         p.trace.count_kind = model::TraceSF::kByRows;
         p.trace.row_count = -2;
       },
       "Nothing to print: the row count of the print range is -2."},
      {"no labels",
       [](model::BaseSingle& p) {
         p.trace.count_kind = model::TraceSF::kByLabels;
         p.trace.label_count = 0;
       },
       "Nothing to print: the label count of the print range is 0."},
      {"a count kind no editor makes", [](model::BaseSingle& p) { p.trace.count_kind = 7; },
       "Nothing to print: the print range counts neither pages, rows nor labels."},
      {"a label larger than the paper", [](model::BaseSingle& p) { p.place.label_width = 99999; },
       "Nothing to print: the label is larger than the paper."},
      {"the label first, then the start",
       [](model::BaseSingle& p) {
         p.place.label_height = 101;
         p.trace.start_row = 499;
       },
       "Nothing to print: the label is larger than the paper."},
      {"margins", [](model::BaseSingle& p) { p.place.margin_y = 85; },
       "Nothing to print: the margins leave no room for a label on the paper."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::BaseSingle single;
    single.place = TwoByFive();
    c.change(single);
    EXPECT_EQ(RunRefusal(Paper(), single), c.refusal);
    // A Format project's range is read the same way.
    model::BaseFormat format;
    format.place = single.place;
    format.trace = single.trace;
    EXPECT_EQ(RunRefusal(Paper(), format), c.refusal);
  }
}

TEST(RunRefusal, PaperEdges) {
  model::BaseSingle project;
  project.place = TwoByFive();
  EXPECT_EQ(RunRefusal(Paper(70, 0), project),
            "Nothing to print: the label does not fit inside the unprintable edges of the paper.");
  EXPECT_EQ(RunRefusal(Paper(0, 100), project),
            "Nothing to print: the unprintable edges leave no room on the paper.");
  // One row left: the sheet's rows are those the edges leave.
  project.trace.start_row = 1;
  EXPECT_EQ(RunRefusal(Paper(0, 75), project),
            std::string("The print range starts at row 2, but a sheet holds only 1 row of labels") +
                kPlease);
}

// The paper of Paper() with all four unprintable edges and the calibration ratios given.
PaperSetup PaperWith(double left, double top, double right, double bottom, double ratio_x = 1,
                     double ratio_y = 1) {
  PaperSetup paper = Paper(right, bottom);
  paper.offset_left = left;
  paper.offset_top = top;
  paper.ratio_x = ratio_x;
  paper.ratio_y = ratio_y;
  return paper;
}

// A label prints only where it lies on the printable part of the paper (the paper less its four
// edges, the calibration ratios applied): a run none of whose labels lands there would come out
// as blank paper, and is refused. A label that lands in part prints.
TEST(RunRefusal, LabelsOffThePrintableArea) {
  const std::string no_room = "Nothing to print: the unprintable edges leave no room on the paper.";
  const std::string in_edges =
      "Nothing to print: every label lies in the unprintable edges of the paper.";
  const std::string calibration =
      "Nothing to print: the calibration ratios move every label off the printable part of the "
      "paper.";
  struct Case {
    const char* name;
    PaperSetup paper;
    double margin;  // left and top
    int32_t start_place;
    int32_t labels;  // the label count of the range; 0 for one whole sheet
    std::string refusal;
  };
  // Without margins: columns at 0-40 and 40-80 mm, rows every 20 mm, each scaled by its ratio.
  const std::vector<Case> cases = {
      {"a left edge wider than the paper", PaperWith(250, 0, 0, 0), 0, 0, 0, no_room},
      {"a top edge taller than the paper", PaperWith(0, 400, 0, 0), 0, 0, 0, no_room},
      {"left and right edges that overlap", PaperWith(60, 0, 50, 0), 0, 0, 0, no_room},
      {"a million times", PaperWith(0, 0, 0, 0, 1e6, 1e6), 2, 0, 0, calibration},
      {"a million times across", PaperWith(0, 0, 0, 0, 1e6, 1), 2, 0, 0, calibration},
      {"a million times from the corner: the first label covers the paper",
       PaperWith(0, 0, 0, 0, 1e6, 1e6), 0, 0, 0, ""},
      {"a millionth, away from the corner", PaperWith(5, 5, 0, 0, 1e-6, 1e-6), 0, 0, 0,
       calibration},
      {"six times down: the first row lands in part", PaperWith(0, 0, 0, 0, 1, 6), 0, 0, 0, ""},
      {"the first column's label behind the left edge", PaperWith(45, 0, 0, 0), 0, 0, 1, in_edges},
      {"the second column lands in part", PaperWith(45, 0, 0, 0), 0, 0, 2, ""},
      {"four rows behind the top edge", PaperWith(0, 85, 0, 0), 0, 0, 8, in_edges},
      {"the fifth row lands in part", PaperWith(0, 85, 0, 0), 0, 0, 0, ""},
      {"twice down, the last place only", PaperWith(0, 0, 0, 0, 1, 2), 0, 8, 1, calibration},
      {"twice down, on to the next sheet's first place", PaperWith(0, 0, 0, 0, 1, 2), 0, 8, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::BaseSingle single;
    single.place = TwoByFive();
    single.place.margin_x = single.place.margin_y = c.margin;
    single.trace.start_by_place = 1;
    single.trace.start_place = c.start_place;
    if (c.labels > 0) {
      single.trace.count_kind = model::TraceSF::kByLabels;
      single.trace.label_count = c.labels;
    }
    EXPECT_EQ(RunRefusal(c.paper, single), c.refusal);
    model::BaseFormat format;
    format.place = single.place;
    format.trace = single.trace;
    EXPECT_EQ(RunRefusal(c.paper, format), c.refusal);
    // A Multiple project of as many records as the range has labels.
    model::BaseMultiple multiple;
    multiple.place = single.place;
    multiple.trace.start_by_place = 1;
    multiple.trace.start_place = c.start_place;
    for (int i = 0; i < (c.labels > 0 ? c.labels : 10); ++i) multiple.records.Append("R");
    EXPECT_EQ(RunRefusal(c.paper, multiple), c.refusal);
  }
}

TEST(RunRefusal, MultipleRanges) {
  struct Case {
    const char* name;
    int records;
    int32_t first;  // as stored: 0-based
    int32_t last;   // as stored: the "To" typed
    int32_t start_place;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"every record", 32, 0, -1, 0, ""},
      {"the last record only", 32, 31, 50, 9, ""},
      {"a negative first record starts at the first", 3, -4, -1, 0, ""},
      {"from 40 to 50 of 32", 32, 39, 50, 0,
       "Nothing to print: the record range starts after the last record (32 records)."},
      {"from 2 of 1", 1, 1, -1, 0,
       "Nothing to print: the record range starts after the last record (1 record)."},
      {"no records", 0, 0, -1, 0, "Nothing to print: the project has no records."},
      {"from 10 to 5", 32, 9, 5, 0,
       "Nothing to print: the record range ends before it starts (records 10 to 5)."},
      {"a place beyond the sheet", 32, 0, -1, 10,
       std::string("The print range starts at place 11, but a sheet holds only 10 places") +
           kPlease},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::BaseMultiple project;
    project.place = TwoByFive();
    for (int i = 0; i < c.records; ++i) project.records.Append("R" + std::to_string(i));
    project.trace.first_record = c.first;
    project.trace.last_record = c.last;
    project.trace.start_by_place = 1;
    project.trace.start_place = c.start_place;
    EXPECT_EQ(RunRefusal(Paper(), project), c.refusal);
  }
}

TEST(RunRefusal, ToldInAMessageBox) {
  platform::ScriptedMessageBoxService messages;
  EXPECT_TRUE(CheckRunPrints(messages, ""));
  messages.Expect("Nothing to print: the project has no records.");
  EXPECT_FALSE(CheckRunPrints(messages, "Nothing to print: the project has no records."));
  std::string why;
  EXPECT_TRUE(messages.Done(&why)) << why;
}

TEST(StartOffSheetMessage, AnUnknownSheetChecksNothing) {
  model::Trace trace;
  trace.start_row = 499;
  EXPECT_EQ(StartOffSheetMessage(trace, SheetGrid{}, kSingleFormatPlaceName), "");
  EXPECT_NE(StartOffSheetMessage(trace, SheetGrid{2, 8}, kSingleFormatPlaceName), "");
  EXPECT_EQ(SheetGrid::Of(Paper(), TwoByFive()).columns, 2);
  EXPECT_EQ(SheetGrid::Of(Paper(), TwoByFive()).rows, 5);
}

}  // namespace
}  // namespace vellumora::render
