#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ScriptedMessageBoxService.h"
#include "render/layout/LayoutGrid.h"
#include "render/layout/PrintRun.h"
#include "support/PlaceFixture.h"

namespace vellumora::render {
namespace {

PaperSetup Paper(double usable_width, double usable_height) {
  PaperSetup paper;
  paper.paper_width = usable_width;
  paper.paper_height = usable_height;
  paper.usable_width = usable_width;
  paper.usable_height = usable_height;
  return paper;
}

using testing::PlaceOf;

TEST(LayoutGrid, ColumnsAndRowsThatFitTheUsablePaper) {
  const double nan = std::nan("");
  struct Case {
    PaperSetup paper;
    model::Place place;
    int32_t columns, rows;
  };
  const Case cases[] = {
      // A4 with the default place: trunc(208.41 / 69.84) = 2, trunc(284.3 / 25.4) = 11.
      {Paper(210, 297), model::Place(), 2, 11},
      // The last gap need not fit: 3 labels of 60 with gaps of 10 in 200.
      {Paper(200, 60), PlaceOf(0, 0, 60, 60, 10, 0), 3, 1},
      {Paper(199.9, 60), PlaceOf(0, 0, 60, 60, 10, 0), 2, 1},
      // Not one label fits across, or down: no places at all.
      {Paper(59, 297), PlaceOf(0, 0, 60, 20, 0, 0), 0, 0},
      {Paper(210, 19), PlaceOf(0, 0, 60, 20, 0, 0), 0, 0},
      {Paper(-5, 297), PlaceOf(0, 0, 1, 1, 100, 0), 0, 0},
      {Paper(210, 0), model::Place(), 0, 0},
      // Geometry that was not checked: nothing to divide by, or not a number.
      {Paper(210, 297), PlaceOf(0, 0, 0, 20, 0, 0), 0, 0},
      {Paper(210, 297), PlaceOf(0, 0, 10, 20, -10, 0), 0, 0},
      {Paper(210, 297), PlaceOf(nan, 0, 10, 20, 0, 0), 0, 0},
      {Paper(nan, 297), model::Place(), 0, 0},
      // A label too small to count is held at the int32 range.
      {Paper(210, 297), PlaceOf(0, 0, 1e-300, 20, 0, 0), std::numeric_limits<int32_t>::max(), 14},
  };
  for (const Case& c : cases) {
    LayoutGrid grid(c.paper, c.place);
    EXPECT_EQ(grid.Columns(), c.columns) << c.paper.usable_width << " " << c.place.label_width;
    EXPECT_EQ(grid.Rows(), c.rows) << c.paper.usable_height << " " << c.place.label_height;
    EXPECT_EQ(grid.Empty(), c.columns == 0);
  }
}

TEST(LayoutGrid, WalkerGoesAlongRowsThenDownThenToTheNextSheet) {
  PaperSetup paper = Paper(100, 50);
  paper.ratio_x = 2.0;
  paper.ratio_y = 0.5;
  // 2 columns of 40 with gap 10 from margin 5; 2 rows of 20 from margin 4, gap 2.
  LayoutGrid grid(paper, PlaceOf(5, 4, 40, 20, 10, 2));
  ASSERT_EQ(grid.Columns(), 2);
  ASSERT_EQ(grid.Rows(), 2);
  LayoutGrid::Walker walker(grid);
  struct Step {
    bool page, row;
    LabelRectMm rect;
  };
  const Step steps[] = {
      {true, true, {10, 2, 90, 12}},      // x 5, y 4, scaled by 2 and 0.5
      {false, false, {110, 2, 190, 12}},  // x 55
      {false, true, {10, 13, 90, 23}},    // y 26
      {false, false, {110, 13, 190, 23}},
      {true, true, {10, 2, 90, 12}},  // the next sheet starts over
  };
  for (int i = 0; i < 5; ++i) {
    bool page = false, row = false;
    EXPECT_EQ(walker.Next(i, &page, &row), steps[i].rect) << i;
    EXPECT_EQ(page, steps[i].page) << i;
    EXPECT_EQ(row, steps[i].row) << i;
  }
}

TEST(LayoutGrid, RingsAllowanceCountsBothSides) {
  model::Border border;
  border.used = 1;
  border.count = 2;
  border.thickness = 3;
  border.gap = 1;
  EXPECT_TRUE(BorderRingsCounted(border));
  EXPECT_NEAR(RingsAllowanceMm(border), 3.556, 1e-12);  // 2 x (4 x 2 - 1) x 0.254
  border.count = 32767;
  border.thickness = 32767;
  border.gap = 32767;
  EXPECT_NEAR(RingsAllowanceMm(border), 2 * (65534.0 * 32767 - 32767) * 0.254, 1);
  model::Border unused = border;
  unused.used = 0;
  EXPECT_FALSE(BorderRingsCounted(unused));
  EXPECT_EQ(RingsAllowanceMm(unused), 0);
  for (auto zero : {&model::Border::count, &model::Border::thickness}) {
    model::Border off = border;
    off.*zero = 0;
    EXPECT_FALSE(BorderRingsCounted(off));
    EXPECT_EQ(RingsAllowanceMm(off), 0);
  }
}

model::TraceSF TraceOf(int32_t kind, int32_t count, int32_t start_row = 0,
                       int32_t start_column = 0) {
  model::TraceSF trace;
  trace.count_kind = kind;
  trace.page_count = trace.row_count = trace.label_count = count;
  trace.start_row = start_row;
  trace.start_column = start_column;
  return trace;
}

// A sheet of 2 columns and 11 rows (22 places).
TEST(PrintRun, SingleAndFormatRangesByPagesRowsAndLabels) {
  const LayoutGrid grid(Paper(210, 297), model::Place());
  struct Case {
    model::TraceSF trace;
    int64_t start, total;
  };
  model::TraceSF by_place = TraceOf(model::TraceSF::kByLabels, 4, 9, 9);
  by_place.start_by_place = 1;
  by_place.start_place = 7;
  model::TraceSF before_first = TraceOf(model::TraceSF::kByLabels, 4);
  before_first.start_by_place = 1;
  before_first.start_place = -5;
  const Case cases[] = {
      {TraceOf(model::TraceSF::kByPages, 1, 2, 1), 5, 22},  // positions 0-4 skipped
      {TraceOf(model::TraceSF::kByPages, 2, 12, 0), 24, 66},
      {TraceOf(model::TraceSF::kByRows, 2, 1, 1), 3, 6},
      {TraceOf(model::TraceSF::kByLabels, 10, 1, 0), 2, 12},
      {by_place, 7, 11},
      {before_first, 0, 4},
      // Nothing asked for: nothing printed.
      {TraceOf(model::TraceSF::kByLabels, 0, 1, 0), 2, 2},
      {TraceOf(model::TraceSF::kByPages, -3), 0, -66},
      {TraceOf(7, 5), 0, 0},
      // Counts typed without bound are counted in 64 bits.
      {TraceOf(model::TraceSF::kByPages, std::numeric_limits<int32_t>::max()), 0,
       22 * int64_t{std::numeric_limits<int32_t>::max()}},
  };
  for (const Case& c : cases) {
    PrintRunPlaces places = SingleFormatRunPlaces(c.trace, grid);
    EXPECT_EQ(places.start, c.start) << c.trace.count_kind << " " << c.total;
    EXPECT_EQ(places.total, c.total) << c.trace.count_kind << " " << c.start;
    EXPECT_EQ(places.Empty(), c.total <= c.start);
  }
  EXPECT_TRUE(
      SingleFormatRunPlaces(TraceOf(0, 1), LayoutGrid(Paper(1, 1), model::Place())).Empty());
}

TEST(PrintRun, HugeSheetsTimesHugeCountsDoNotWrap) {
  const LayoutGrid grid(Paper(210, 297), PlaceOf(0, 0, 1e-300, 1e-300, 0, 0));
  PrintRunPlaces places = SingleFormatRunPlaces(TraceOf(model::TraceSF::kByPages, 1 << 30), grid);
  EXPECT_EQ(places.total, std::numeric_limits<int64_t>::max());
  platform::ScriptedMessageBoxService messages;
  messages.Expect(TooManyLabelsMessage(places.total));
  EXPECT_FALSE(CheckRunSize(places, messages));
  std::string why;
  EXPECT_TRUE(messages.Done(&why)) << why;
}

TEST(PrintRun, MultipleRangeOfRecords) {
  const LayoutGrid grid(Paper(210, 297), model::Place());
  struct Case {
    int32_t first, last, records, start_row;
    int64_t start, total;
    int32_t first_record;
  };
  const Case cases[] = {
      {-1, -1, 7, 0, 0, 7, 0},  // first 0, through the last record
      {-1, -1, 7, 1, 2, 9, 0},
      {0, 3, 7, 0, 0, 3, 0},  // records 0-2
      {2, 5, 7, 0, 0, 3, 2},
      {0, 8, 7, 0, 0, 7, 0},  // a bound beyond the list means the list's end
      {0, 0, 7, 0, 0, 7, 0},
      // An empty range prints nothing, not a sheet of skipped places.
      {5, 3, 7, 1, 2, 0, 5},
      {9, -1, 7, 1, 2, 0, 9},
      {0, -1, 0, 1, 2, 0, 0},
  };
  for (const Case& c : cases) {
    model::TraceM trace;
    trace.first_record = c.first;
    trace.last_record = c.last;
    trace.start_row = c.start_row;
    MultipleRunPlaces places = MultipleRunPlacesOf(trace, c.records, grid);
    EXPECT_EQ(places.total, c.total) << c.first << ".." << c.last << " of " << c.records;
    EXPECT_EQ(places.first_record, c.first_record) << c.first;
    if (c.total > 0) {
      EXPECT_EQ(places.start, c.start);
    }
  }
}

// A Multiple run is bounded by the places of one sheet, not by the places of the whole run:
// any range the largest list holds may be laid out one sheet at a time.
TEST(PrintRun, MultipleRunBounds) {
  const LayoutGrid a4(Paper(210, 297), model::Place());  // 22 places a sheet
  struct Case {
    int64_t start, total;
  };
  const Case cases[] = {
      {0, 0}, {5, 5}, {0, kMaxLabelsPerRun + 1}, {21, 21 + 10000001}, {0, 67108863},
  };
  for (const Case& c : cases) {
    MultipleRunPlaces places;
    places.start = c.start;
    places.total = c.total;
    EXPECT_EQ(MultipleRunRefusal(places, a4), "") << c.start << " " << c.total;
  }
}

TEST(PrintRun, RunsUpToTheCapPassSilently) {
  platform::ScriptedMessageBoxService messages;
  EXPECT_TRUE(CheckRunSize(PrintRunPlaces{0, kMaxLabelsPerRun}, messages));
  messages.Expect(
      "Too many labels: this run asks for 100001 label places, and at most 100000 can be "
      "previewed or printed at once.\nPlease ask for fewer pages, rows or labels.");
  EXPECT_FALSE(CheckRunSize(PrintRunPlaces{0, kMaxLabelsPerRun + 1}, messages));
  std::string why;
  EXPECT_TRUE(messages.Done(&why)) << why;
}

}  // namespace
}  // namespace vellumora::render
