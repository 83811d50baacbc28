// Whether a run's labels reach the printable part of the paper: the same answer as a test of
// every place on ordinary sheets, exact where a label's edge meets the area's, and an answer at
// once for any geometry, however tiny the labels or vast the paper.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/BaseSingle.h"
#include "render/layout/PrintableArea.h"
#include "render/printjob/PrintRangeCheck.h"
#include "support/PlaceFixture.h"

namespace vellumora::render {
namespace {

PaperSetup Paper(double width, double height, double left, double top, double right, double bottom,
                 double ratio_x = 1, double ratio_y = 1) {
  PaperSetup paper;
  paper.paper_width = width;
  paper.paper_height = height;
  paper.usable_width = width - right;
  paper.usable_height = height - bottom;
  paper.offset_left = left;
  paper.offset_top = top;
  paper.ratio_x = ratio_x;
  paper.ratio_y = ratio_y;
  return paper;
}

using testing::PlaceOf;

// Every place of the run tried in turn: the answer the judgement must give.
bool AnyPlaceReaches(const PrintRunPlaces& places, const LayoutGrid& grid,
                     const LabelRectMm& area) {
  if (places.Empty() || grid.Empty() || AreaEmpty(area)) return false;
  const int64_t start = std::max<int64_t>(places.start, 0);
  const int64_t end = std::min(places.total, start + grid.PerPage());
  for (int64_t i = start; i < end; ++i) {
    const int64_t on_sheet = i % grid.PerPage();
    const LabelRectMm rect = grid.PlaceRect(static_cast<int32_t>(on_sheet % grid.Columns()),
                                            static_cast<int32_t>(on_sheet / grid.Columns()));
    if (rect.left < area.right && rect.right > area.left && rect.top < area.bottom &&
        rect.bottom > area.top) {
      return true;
    }
  }
  return false;
}

template <typename T>
T Pick(std::mt19937& random, const std::vector<T>& values) {
  return values[random() % values.size()];
}

// Sheets of every kind: labels whose edges fall exactly on the area's, just inside and just
// outside it, overlapping labels, margins below 0, ratios that stretch and shrink, runs that
// start anywhere and run over onto the next sheet.
TEST(PrintableArea, JudgesOrdinarySheetsAsATestOfEveryPlace) {
  std::mt19937 random(20260407);
  const std::vector<double> papers = {100, 148, 210, 215.9, 297};
  const std::vector<double> edges = {-10, 0, 0, 5, 20, 40, 45, 59.9999999, 60, 80, 150};
  const std::vector<double> margins = {0, 0, 4.76, 12.7, 20, 40, -5, -40, 1e-9};
  const std::vector<double> sizes = {20, 20, 40, 25.4, 66.67, 1, 0.1, 7.3, 100, 1e-3};
  const std::vector<double> gaps = {0, 0, 3.17, 5, -0.5, 20, 1e-12};
  const std::vector<double> ratios = {1, 1, 1, 1.01, 0.99, 2, 0.5, 1e-3, 6, 1e3, 1.0 / 3};
  int reaching = 0;
  int judged = 0;
  while (judged < 20000) {
    const double width = Pick(random, papers);
    const double height = Pick(random, papers);
    const PaperSetup paper =
        Paper(width, height, Pick(random, edges), Pick(random, edges), Pick(random, edges),
              Pick(random, edges), Pick(random, ratios), Pick(random, ratios));
    const model::Place place =
        PlaceOf(Pick(random, margins), Pick(random, margins), Pick(random, sizes),
                Pick(random, sizes), Pick(random, gaps), Pick(random, gaps));
    const LayoutGrid grid(paper, place);
    if (grid.Empty() || grid.PerPage() > 5000) continue;
    const int64_t per_page = grid.PerPage();
    const int64_t start = static_cast<int64_t>(random() % static_cast<uint32_t>(per_page + 2)) - 1;
    const int64_t count =
        static_cast<int64_t>(random() % 4 == 0 ? random() % (3 * per_page) : random() % 5);
    const PrintRunPlaces places{start, std::max<int64_t>(start, 0) + count};
    const LabelRectMm area = PrintableAreaOf(paper);
    const bool expected = AnyPlaceReaches(places, grid, area);
    ASSERT_EQ(RunReachesPrintableArea(places, grid, area), expected)
        << "paper " << width << " x " << height << ", edges " << paper.offset_left << ", "
        << paper.offset_top << ", " << width - paper.usable_width << ", "
        << height - paper.usable_height << ", ratios " << paper.ratio_x << ", " << paper.ratio_y
        << "; place " << place.margin_x << ", " << place.margin_y << ", " << place.label_width
        << " x " << place.label_height << ", gaps " << place.gap_x << ", " << place.gap_y
        << "; run " << places.start << " .. " << places.total;
    reaching += expected ? 1 : 0;
    ++judged;
  }
  // Both answers come up often.
  EXPECT_GT(reaching, 2000);
  EXPECT_LT(reaching, judged - 2000);
}

// Geometries of two thousand million columns and rows, of places far off the paper or all at one
// point: each judged at once (a test of each column and row took some nine seconds a grid, over
// the table's half minute of processor time after three grids), and rightly.
TEST(PrintableArea, JudgesGeometryExtremesAtOnce) {
  constexpr double kDenormal = std::numeric_limits<double>::denorm_min();
  constexpr double kMost = std::numeric_limits<double>::max();
  struct Case {
    const char* what;
    PaperSetup paper;
    model::Place place;
    PrintRunPlaces places;
    bool reaches;
  };
  const PaperSetup a4 = Paper(210, 297, 0, 0, 0, 0);
  const PaperSetup a4_edges = Paper(210, 297, 5, 5, 2, 25.4);
  const PaperSetup vast = Paper(1e308, 1e308, 0, 0, 0, 0);
  const int64_t kAll =
      int64_t{std::numeric_limits<int32_t>::max()} * std::numeric_limits<int32_t>::max();
  const std::vector<Case> cases = {
      {"1e-300 mm labels from the corner", a4, PlaceOf(0, 0, 1e-300, 1e-300, 0, 0), {0, 1}, true},
      {"1e-300 mm labels behind a 5 mm edge",
       a4_edges,
       PlaceOf(0, 0, 1e-300, 1e-300, 0, 0),
       {0, kAll},
       false},
      {"1e-300 mm labels, margins past the edge",
       a4_edges,
       PlaceOf(6, 6, 1e-300, 1e-300, 0, 0),
       {0, kAll},
       true},
      // 5 + 1e-300 is 5: the labels end where the area starts.
      {"1e-300 mm labels on the edge",
       a4_edges,
       PlaceOf(5, 5, 1e-300, 1e-300, 0, 0),
       {0, kAll},
       false},
      {"1e-300 mm labels, the last place only",
       a4,
       PlaceOf(0, 0, 1e-300, 1e-300, 0, 0),
       {kAll - 1, kAll},
       true},
      {"1e-300 mm labels behind the edge, the last place only",
       a4_edges,
       PlaceOf(0, 0, 1e-300, 1e-300, 0, 0),
       {kAll - 1, kAll},
       false},
      {"1e-300 mm labels behind the edge under a ratio of 1e9",
       Paper(210, 297, 5, 5, 0, 0, 1e9, 1e9),
       PlaceOf(0, 0, 1e-300, 1e-300, 0, 0),
       {0, kAll},
       false},
      {"denormal labels on the margin",
       a4,
       PlaceOf(3, 3, kDenormal, kDenormal, 0, 0),
       {0, kAll},
       true},
      {"denormal labels on the area's edge",
       Paper(210, 297, 3, 3, 0, 0),
       PlaceOf(3, 3, kDenormal, kDenormal, 0, 0),
       {0, kAll},
       false},
      {"denormal labels behind the edge",
       a4_edges,
       PlaceOf(0, 0, kDenormal, kDenormal, 0, 0),
       {0, kAll},
       false},
      {"labels far to the left", a4, PlaceOf(-1e300, 0, 1e-300, 10, 0, 0), {0, kAll}, false},
      {"labels far up, then tiny", a4, PlaceOf(0, -1e300, 10, 1e-300, 0, 0), {0, kAll}, false},
      {"10 mm labels on a 1e308 mm paper", vast, PlaceOf(0, 0, 10, 10, 0, 0), {0, kAll}, true},
      {"10 mm labels on a 1e308 mm paper behind a vast edge",
       Paper(1e308, 1e308, 1e307, 0, 0, 0),
       PlaceOf(0, 0, 10, 10, 0, 0),
       {0, 1000},
       false},
      {"a vast paper whose edge leaves its last tenth",
       Paper(1e308, 1e308, 9e307, 0, 0, 0),
       PlaceOf(0, 0, 1e299, 10, 0, 0),
       {0, kAll},
       true},
      {"labels of the largest size",
       vast,
       PlaceOf(0, 0, kMost / 4, kMost / 4, 0, 0),
       {0, kAll},
       true},
      {"huge gaps", a4, PlaceOf(0, 0, 10, 10, 1e300, 1e300), {0, 10}, true},
      {"huge gaps behind the edge", a4_edges, PlaceOf(0, 0, 1, 1, 1e300, 1e300), {0, 10}, false},
      {"gaps that overlap tiny labels",
       a4,
       PlaceOf(1, 1, 2e-300, 2e-300, -1e-300, -1e-300),
       {0, kAll},
       true},
      {"a ratio of 1e300 from the corner",
       Paper(210, 297, 0, 0, 0, 0, 1e300, 1e300),
       PlaceOf(0, 0, 1e-300, 1e-300, 0, 0),
       {0, kAll},
       true},
      {"a ratio of 1e300 off the corner",
       Paper(210, 297, 0, 0, 0, 0, 1e300, 1e300),
       PlaceOf(1, 1, 1e-300, 1e-300, 0, 0),
       {0, kAll},
       false},
      {"a ratio of 1e-300 behind the edge",
       Paper(210, 297, 5, 5, 0, 0, 1e-300, 1e-300),
       PlaceOf(0, 0, 1e-300, 1e-300, 0, 0),
       {0, kAll},
       false},
      {"a ratio below 0",
       Paper(210, 297, 0, 0, 0, 0, -1, -1),
       PlaceOf(0, 0, 1e-300, 1e-300, 0, 0),
       {0, kAll},
       false},
  };
  // Half a minute of processor time for the table, far more than it takes; past it the test
  // ends.
  rusage used{};
  ASSERT_EQ(getrusage(RUSAGE_SELF, &used), 0);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_CPU, &limit), 0);
  const rlimit bound{std::min<rlim_t>(static_cast<rlim_t>(used.ru_utime.tv_sec) +
                                          static_cast<rlim_t>(used.ru_stime.tv_sec) + 30,
                                      limit.rlim_max),
                     limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_CPU, &bound), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LayoutGrid grid(c.paper, c.place);
    EXPECT_EQ(RunReachesPrintableArea(c.places, grid, PrintableAreaOf(c.paper)), c.reaches);
  }
  EXPECT_EQ(setrlimit(RLIMIT_CPU, &limit), 0);
}

// A project of 1e-300 mm labels on a paper whose edge hides them all is refused at once with
// the reason; in the corner it is let through to the run's size check.
TEST(PrintableArea, RefusesAProjectOfTinyLabelsInTheEdgesAtOnce) {
  model::BaseSingle project;
  project.place = PlaceOf(0, 0, 1e-300, 1e-300, 0, 0);
  EXPECT_EQ(RunRefusal(Paper(210, 297, 5, 5, 2, 25.4), project),
            "Nothing to print: every label lies in the unprintable edges of the paper.");
  EXPECT_EQ(RunRefusal(Paper(210, 297, 0, 0, 2, 25.4), project), "");
}

}  // namespace
}  // namespace vellumora::render
