// The preview's rules apart from its widgets: paging and its buttons, the scroll axes, the
// image list, the position page's chart, the bitmap cap and the true-size resolution.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/CommonProps.h"
#include "model/Place.h"
#include "pages/PreviewTestKit.h"
#include "pages/preview/CloseUpPicture.h"
#include "pages/preview/PositionChart.h"
#include "pages/preview/PreviewImageChoice.h"
#include "pages/preview/PreviewPageRender.h"
#include "pages/preview/PreviewPaging.h"
#include "pages/preview/PreviewScrollAxis.h"
#include "support/ScopedLocale.h"

namespace vellumora::pages {
namespace {

// One paging scenario: page count, commands run in order, then the expected index, back and
// forward button states and page text.
struct PagingCase {
  const char* name;
  int count;
  std::vector<int> commands;
  int current;
  bool back;
  bool forward;
  const char* text;
};

TEST(PreviewPaging, CommandsClampAndSetTheButtons) {
  // Traces: forward by ten three times on 25 pages goes 10, 20, then clamps to 24; next, next,
  // previous ends at 1, shown as "Page: 2 of 25"; with 0 pages the index stays 0 and reads "Page:
  // 0 of 0"; 1076 and 0 are commands the paging ignores.
  const std::vector<PagingCase> cases = {
      {"starts at the first page", 25, {}, 0, false, true, "Page: 1 of 25"},
      {"ten back from the first page stays",
       25,
       {kCmdBackTenPages},
       0,
       false,
       true,
       "Page: 1 of 25"},
      {"ten on from the last page stays",
       25,
       {kCmdLastPage, kCmdForwardTenPages},
       24,
       true,
       false,
       "Page: 25 of 25"},
      {"ten on near the end stops at the last",
       25,
       {kCmdForwardTenPages, kCmdForwardTenPages, kCmdForwardTenPages},
       24,
       true,
       false,
       "Page: 25 of 25"},
      {"next and previous",
       25,
       {kCmdNextPage, kCmdNextPage, kCmdPreviousPage},
       1,
       true,
       true,
       "Page: 2 of 25"},
      {"first from the middle",
       25,
       {kCmdForwardTenPages, kCmdFirstPage},
       0,
       false,
       true,
       "Page: 1 of 25"},
      {"one page: nothing to move to",
       1,
       {kCmdNextPage, kCmdLastPage},
       0,
       false,
       false,
       "Page: 1 of 1"},
      {"no pages: everything disabled",
       0,
       {kCmdNextPage, kCmdLastPage, kCmdPreviousPage},
       0,
       false,
       false,
       "Page: 0 of 0"},
      {"an unknown command does nothing",
       5,
       {1076, kCmdNextPage, 0},
       1,
       true,
       true,
       "Page: 2 of 5"},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object per case, so no command carries over.
    PreviewPaging paging(c.count);
    for (int command : c.commands) paging.RunCommand(command);
    EXPECT_EQ(paging.Current(), c.current);
    EXPECT_EQ(paging.PageText(), c.text);
    // The three back commands share one state and the three forward ones another.
    for (int command : {kCmdFirstPage, kCmdBackTenPages, kCmdPreviousPage})
      EXPECT_EQ(paging.IsEnabled(command), c.back) << command;
    for (int command : {kCmdNextPage, kCmdForwardTenPages, kCmdLastPage})
      EXPECT_EQ(paging.IsEnabled(command), c.forward) << command;
  }
}

// Move answers whether the page changed: -1 at 0 stays; adding INT_MAX clamps to 2 with no
// overflow; +5 on the last page stays; INT_MIN clamps to 0.
TEST(PreviewPaging, AMoveAnswersWhetherThePageChanged) {
  PreviewPaging paging(3);
  EXPECT_FALSE(paging.Move(-1));
  EXPECT_TRUE(paging.Move(1));
  EXPECT_TRUE(paging.Move(std::numeric_limits<int>::max()));
  EXPECT_EQ(paging.Current(), 2);
  EXPECT_FALSE(paging.Move(5));
  EXPECT_TRUE(paging.Move(std::numeric_limits<int>::min()));
  EXPECT_EQ(paging.Current(), 0);
  // Zero pages means no page to show.
  EXPECT_FALSE(PreviewPaging(0).HasPage());
}

TEST(PreviewScrollAxis, ABitmapLargerThanTheAreaScrollsWithinItsExtent) {
  PreviewScrollAxis axis;
  // Content 1169 in a 400 area: the top position is 1169 - 400 = 769, a page step is the visible
  // 400, there is no centring offset and each paint copies 400.
  axis.Reset(1169, 400);
  EXPECT_TRUE(axis.Enabled());
  EXPECT_EQ(axis.MaxPosition(), 769);
  EXPECT_EQ(axis.PageStep(), 400);
  EXPECT_EQ(axis.DestinationOffset(), 0);
  EXPECT_EQ(axis.CopyExtent(), 400);

  EXPECT_FALSE(axis.Scroll(ScrollAction::kLineBack));
  EXPECT_TRUE(axis.Scroll(ScrollAction::kLineForward));
  EXPECT_EQ(axis.Position(), 1);
  // 1 + 400 = 401; another page would reach 801, so it is clamped to 769.
  EXPECT_TRUE(axis.Scroll(ScrollAction::kPageForward));
  EXPECT_EQ(axis.Position(), 401);
  EXPECT_TRUE(axis.Scroll(ScrollAction::kPageForward));
  EXPECT_EQ(axis.Position(), 769);  // the bitmap's end at the area's end
  // At the end the copied window finishes on the content's last pixel: 769 + 400 = 1169.
  EXPECT_EQ(axis.SourceStart() + axis.CopyExtent(), 1169);
  EXPECT_FALSE(axis.Scroll(ScrollAction::kLineForward));
  // A thumb move takes the given position as it is.
  EXPECT_TRUE(axis.Scroll(ScrollAction::kThumb, 300));
  EXPECT_EQ(axis.Position(), 300);
  // A negative target clamps to 0, and the answer is true because the position left 300.
  EXPECT_TRUE(axis.ScrollTo(-20));
  EXPECT_EQ(axis.Position(), 0);

  axis.ScrollTo(500);
  // Reset goes back to 0 even after scrolling; the new top is 1169 - 600 = 569.
  axis.Reset(1169, 600);  // a resize starts again at 0
  EXPECT_EQ(axis.Position(), 0);
  EXPECT_EQ(axis.MaxPosition(), 569);
}

TEST(PreviewScrollAxis, ABitmapThatFitsIsCentredAndOnlyALargerOneScrolls) {
  struct Case {
    int content, visible, offset;
    bool enabled;
  };
  // Fitting content is centred with the remainder dropped: (600-196)/2 = 202, (600-197)/2 = 201;
  // equal size needs no scroll, one pixel more enables it, and empty content centres at 300.
  for (const Case& c : std::vector<Case>{{196, 600, 202, false},
                                         {197, 600, 201, false},
                                         {600, 600, 0, false},
                                         {601, 600, 0, true},
                                         {0, 600, 300, false}}) {
    PreviewScrollAxis axis;
    axis.Reset(c.content, c.visible);
    EXPECT_EQ(axis.DestinationOffset(), c.offset) << c.content;
    EXPECT_EQ(axis.Enabled(), c.enabled) << c.content;
    EXPECT_EQ(axis.Scroll(ScrollAction::kPageForward), c.enabled) << c.content;
    // A copy is never wider than the content or the area.
    EXPECT_EQ(axis.CopyExtent(), std::min(c.content, c.visible));
  }
}

TEST(PreviewBitmapSize, PaperInHundredthsHeldWithinTheLimits) {
  struct Case {
    const char* name;
    render::PaperSetup paper;
    PreviewBitmapLimits limits;
    int width, height;
    bool cut;
  };
  // Trace: A4's 210 by 297 becomes 826 by 1169 in hundredths, truncated; the 10 m square caps each
  // side at 32767, then the height at 33554432 / 32767 = 1024; the roll's 20 gives 78 and its
  // length is capped; 500 by 150000 pixels allows 500 by 300; empty or negative paper gives 0 by
  // 0, not cut.
  const std::vector<Case> cases = {
      {"A4", testing::Paper(), {}, 826, 1169, false},
      {"B2", testing::Paper(0, 0, 4), {}, 1968, 2783, false},
      {"a 10 m square: both sides and the area capped",
       testing::CustomPaper(10000, 10000),
       {},
       32767,
       (32 << 20) / 32767,
       true},
      {"a long narrow roll keeps its width", testing::CustomPaper(20, 200000), {}, 78, 32767, true},
      {"small limits", testing::Paper(0, 0, 4), {500, 500 * 300}, 500, 300, true},
      {"no paper", testing::CustomPaper(0, 297), {}, 0, 0, false},
      {"negative paper", testing::CustomPaper(210, -5), {}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PreviewBitmapSize size = PreviewBitmapSizeFor(c.paper, c.limits);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_EQ(size.cut, c.cut);
    // Every size fits max_pixels; the product is taken in 64 bits, where 32767 squared cannot
    // overflow.
    EXPECT_LE(int64_t{size.width} * size.height, c.limits.max_pixels);
  }
}

TEST(PreviewImageChoice, EntriesTellWhichImagesAreUsed) {
  model::CommonProps common;
  // Indexes 1 and 3 are used; entries are numbered from 1, with " - used" added.
  common.images[1].used = 1;
  common.images[3].used = 1;
  EXPECT_EQ(PreviewImageChoices(common),
            (std::vector<std::string>{"image 1", "image 2 - used", "image 3", "image 4 - used"}));
  // An index is kept only if it falls within the count, else 0: with 4 entries, -1 and 7 both give
  // 0.
  EXPECT_EQ(KeptImageChoice(-1, 4), 0);
  EXPECT_EQ(KeptImageChoice(2, 4), 2);
  EXPECT_EQ(KeptImageChoice(7, 4), 0);
}

TEST(PositionChart, ColumnsAndRowsOfTheDefaultSheet) {
  const model::Place place;  // 4.76 / 12.7 margins, 66.67 x 25.4 labels, gap x 3.17, gap y 0
  // A 620-wide client; the strip is inset 10 on each side, leaving 600.
  const util::Rect client{0, 0, 620, 500};
  // Runs in the C locale and, where installed, a decimal-comma one; the numbers keep a point
  // either way.
  for (bool comma : {false, true}) {
    vellumora::testing::ScopedDecimalCommaLocale locale;
    if (comma && !locale.Available()) continue;
    SCOPED_TRACE(comma ? "decimal-comma locale" : "C locale");
    // 16 is the line height, giving a strip from 10 to 26, for 3 columns and 11 rows.
    const PositionChart chart = BuildPositionChart(client, 16, 3, 11, place);
    EXPECT_EQ(chart.strip, (util::Rect{10, 10, 610, 26}));
    ASSERT_EQ(chart.columns.size(), 3u);
    // 600 / 3 - 2: a gap of 2 pixels because the labels have a column gap.
    EXPECT_EQ(chart.columns[0].rect, (util::Rect{10, 10, 208, 26}));
    // Column 1 ends at 208 and column 2 starts at 210; the text sits 5 in from the sides and 1
    // from top and bottom.
    EXPECT_EQ(chart.columns[1].rect, (util::Rect{210, 10, 408, 26}));
    EXPECT_EQ(chart.columns[0].text_rect, (util::Rect{15, 11, 203, 25}));
    // Millimetres with two decimals: 4.76 + 66.67 = 71.43; column 3 starts at 4.76 + 2 × (66.67 +
    // 3.17) = 144.44 and ends 66.67 later, at 211.11.
    EXPECT_EQ(chart.columns[0].start, "4.76");
    EXPECT_EQ(chart.columns[0].name, "column 1");
    EXPECT_EQ(chart.columns[0].end, "71.43");
    EXPECT_EQ(chart.columns[2].start, "144.44");
    EXPECT_EQ(chart.columns[2].name, "column 3");
    EXPECT_EQ(chart.columns[2].end, "211.11");

    ASSERT_EQ(chart.rows.size(), 11u);
    // Two lines tall, one column cell wide, touching (no row gap).
    EXPECT_EQ(chart.rows[0].rect.Width(), 198);
    EXPECT_EQ(chart.rows[0].rect.Height(), 32);
    EXPECT_GT(chart.rows[0].rect.top, chart.strip.bottom);
    EXPECT_EQ(chart.rows[1].rect.top, chart.rows[0].rect.bottom);
    // Row bounds padded to six characters: 12.70, and 12.70 + 25.4 = 38.10; row 11 runs from 12.7
    // + 10 × 25.4 = 266.70 to 292.10.
    EXPECT_EQ(chart.rows[0].start, " 12.70");
    EXPECT_EQ(chart.rows[0].name, "row 1");
    EXPECT_EQ(chart.rows[0].end, " 38.10");
    EXPECT_EQ(chart.rows[10].start, "266.70");
    EXPECT_EQ(chart.rows[10].end, "292.10");
  }
}

TEST(PositionChart, GapsSeparateCellsAndAnEmptyGridDrawsNoCell) {
  model::Place place;
  // gap_x 0 lets the columns touch; gap_y 1.5 puts 2 pixels between rows.
  place.gap_x = 0;
  place.gap_y = 1.5;
  const util::Rect client{0, 0, 320, 400};
  PositionChart chart = BuildPositionChart(client, 14, 2, 3, place);
  ASSERT_EQ(chart.columns.size(), 2u);
  EXPECT_EQ(chart.columns[0].rect.right, chart.columns[1].rect.left);
  ASSERT_EQ(chart.rows.size(), 3u);
  EXPECT_EQ(chart.rows[1].rect.top, chart.rows[0].rect.bottom + 2);
  EXPECT_EQ(chart.rows[1].start, " 39.60");  // 12.7 + 25.4 + 1.5; the ratios play no part

  // Zero columns and rows give empty lists.
  chart = BuildPositionChart(client, 14, 0, 0, place);
  EXPECT_TRUE(chart.columns.empty());
  EXPECT_TRUE(chart.rows.empty());
  // More columns than pixels: no cell rather than cells of negative width.
  chart = BuildPositionChart(util::Rect{0, 0, 40, 40}, 14, 50, 2, place);
  EXPECT_TRUE(chart.columns.empty());
}

TEST(TrueSizeDpi, PhysicalResolutionUnlessTheScreenReportsNone) {
  // A finite, plausible physical resolution is rounded (108.6 gives 109); zero, NaN, infinity and
  // 25000 fall back to the logical value, and 96 is used when that is 0 too.
  EXPECT_EQ(TrueSizeDpi(108.6, 96), 109);
  EXPECT_EQ(TrueSizeDpi(0, 96), 96);
  EXPECT_EQ(TrueSizeDpi(std::nan(""), 120), 120);
  EXPECT_EQ(TrueSizeDpi(std::numeric_limits<double>::infinity(), 96), 96);
  EXPECT_EQ(TrueSizeDpi(25000, 144), 144);
  EXPECT_EQ(TrueSizeDpi(0, 0), 96);
}

}  // namespace
}  // namespace vellumora::pages
