#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "render/LayoutTestSupport.h"
#include "render/layout/LayoutGrid.h"
#include "render/layout/MultiplePrintLayout.h"
#include "render/layout/PrintRun.h"

namespace vellumora::render {
namespace {

using testing::FakeMeasurer;

model::BaseMultiple ProjectWithRecords(int32_t count, int32_t first, int32_t last,
                                       int32_t start_place) {
  model::BaseMultiple project;
  for (int32_t i = 0; i < count; ++i) project.records.Append("r" + std::to_string(i));
  project.trace.first_record = first;
  project.trace.last_record = last;
  project.trace.start_by_place = 1;
  project.trace.start_place = start_place;
  return project;
}

// Each place in order: "-" for a skipped one, else the first line of its text.
std::vector<std::string> PlaceTexts(const MultiplePrintLayout& layout) {
  std::vector<std::string> texts;
  for (int page = 0; page < layout.PageCount(); ++page)
    for (const MultipleLayoutRow& row : layout.PageWithTexts(page).rows)
      for (const MultipleLabelItem& item : row.items) {
        if (item.skip) {
          EXPECT_TRUE(item.text.Lines().empty());
          texts.push_back("-");
        } else {
          texts.push_back(item.text.Lines().empty() ? "" : item.text.Lines()[0].text);
        }
      }
  return texts;
}

class MultipleLayout : public testing::LayoutTest {
 protected:
  bool Build(MultiplePrintLayout& layout, const model::BaseMultiple& project) {
    return layout.Build(measurer_, paper_, project, messages_);
  }
};

TEST_F(MultipleLayout, RecordsFollowTheSkippedPlacesInOrder) {
  struct Case {
    int32_t first, last, start;
    std::vector<std::string> places;
  };
  const Case cases[] = {
      {-1, -1, 3, {"-", "-", "-", "r0", "r1", "r2", "r3", "r4", "r5", "r6"}},
      {0, 3, 0, {"r0", "r1", "r2"}},
      {2, 5, 1, {"-", "r2", "r3", "r4"}},
      {4, 99, 0, {"r4", "r5", "r6"}},
      {7, -1, 2, {}},
      {5, 3, 0, {}},
  };
  for (const Case& c : cases) {
    MultiplePrintLayout layout;
    FakeMeasurer fresh;
    measurer_ = fresh;
    const model::BaseMultiple project = ProjectWithRecords(7, c.first, c.last, c.start);
    ASSERT_TRUE(Build(layout, project));
    // Nothing is measured before a sheet is wanted.
    EXPECT_TRUE(measurer_.measured.empty());
    EXPECT_EQ(PlaceTexts(layout), c.places) << c.first << ".." << c.last << " from " << c.start;
    EXPECT_EQ(layout.PageCount(), c.places.empty() ? 0 : 1);
    // Skipped places measure nothing.
    EXPECT_EQ(measurer_.measured.size(),
              static_cast<size_t>(std::count_if(c.places.begin(), c.places.end(),
                                                [](const std::string& p) { return p != "-"; })));
  }
}

TEST_F(MultipleLayout, RecordsRunOntoFurtherSheets) {
  // One column of two labels per sheet.
  paper_.usable_width = 80;
  paper_.usable_height = 70;
  MultiplePrintLayout layout;
  const model::BaseMultiple project = ProjectWithRecords(5, -1, -1, 1);
  ASSERT_TRUE(Build(layout, project));
  EXPECT_EQ(layout.Columns(), 1);
  EXPECT_EQ(layout.Rows(), 2);
  ASSERT_EQ(layout.PageCount(), 3);
  EXPECT_EQ(layout.PageWithTexts(2).rows.size(), 2u);
  EXPECT_EQ(PlaceTexts(layout), (std::vector<std::string>{"-", "r0", "r1", "r2", "r3", "r4"}));
  EXPECT_NEAR(layout.PageWithTexts(2).rows[1].items[0].rect.top, 12.7 + 25.4, 1e-9);
  EXPECT_TRUE(layout.PageWithTexts(3).rows.empty());
  EXPECT_TRUE(layout.PageWithTexts(-1).rows.empty());
}

TEST_F(MultipleLayout, EachRecordIsMeasuredInTheProjectsFontWithItsAlignment) {
  model::BaseMultiple project = ProjectWithRecords(0, 0, -1, 0);
  project.records.Append("first line\r\nsecond");
  project.records.Append("x");
  std::strcpy(project.font.face, "Liberation Serif");
  project.font.height = -30;
  project.font.italic = 1;
  project.align.horizontal = model::Align::kCenter;
  project.align.vertical = model::Align::kTop;
  const LogFont before = measurer_.Font();
  MultiplePrintLayout layout;
  ASSERT_TRUE(Build(layout, project));
  EXPECT_EQ(measurer_.Font(), before);

  const MultipleLayoutPage page = layout.PageWithTexts(0);
  for (const LogFont& font : measurer_.fonts)
    EXPECT_EQ(font, (LogFont{"Liberation Serif", -30, 0, true, false, false}));
  EXPECT_EQ(measurer_.fonts.size(), 3u);
  EXPECT_EQ(measurer_.Font(), before);

  const TextBlock& text = page.rows[0].items[0].text;
  ASSERT_EQ(text.Lines().size(), 2u);  // carriage returns were taken out of the record
  EXPECT_EQ(text.Lines()[1].text, "second");
  EXPECT_EQ(text.Lines()[0].left, (262 - 100) / 2);
  EXPECT_EQ(text.Top(), 0);
  EXPECT_EQ(page.rows[0].items[1].text.Lines()[0].left, (262 - 10) / 2);
}

// A list of more records than a Single or Format run may count: every record has its label,
// and the layout measures nothing until a sheet is wanted, in any order.
TEST_F(MultipleLayout, EveryRecordOfALongListIsLaidOutSheetBySheet) {
  const int32_t records = 250001;
  MultiplePrintLayout layout;
  const model::BaseMultiple project = ProjectWithRecords(records, -1, -1, 3);
  ASSERT_TRUE(Build(layout, project));
  EXPECT_TRUE(measurer_.measured.empty());
  const int64_t per_sheet = int64_t{layout.Columns()} * layout.Rows();
  ASSERT_EQ(per_sheet, 22);
  EXPECT_EQ(layout.PageCount(), (3 + records + per_sheet - 1) / per_sheet);
  EXPECT_EQ(layout.Places().first_record, 0);
  EXPECT_EQ(layout.Places().total, 3 + records);

  // The last sheet holds the last records, then the first sheet its skipped places and records.
  const MultipleLayoutPage last = layout.PageWithTexts(layout.PageCount() - 1);
  const int64_t on_last = (3 + records) - (layout.PageCount() - 1) * per_sheet;
  size_t placed = 0;
  for (const MultipleLayoutRow& row : last.rows) placed += row.items.size();
  EXPECT_EQ(static_cast<int64_t>(placed), on_last);
  EXPECT_EQ(last.rows.back().items.back().text.Lines()[0].text, "r250000");
  EXPECT_EQ(measurer_.measured.size(), placed);
  const MultipleLayoutPage first = layout.PageWithTexts(0);
  EXPECT_TRUE(first.rows[1].items[0].skip);
  EXPECT_EQ(first.rows[1].items[1].text.Lines()[0].text, "r0");
  const MultipleLayoutPage middle = layout.PageWithTexts(5000);
  EXPECT_EQ(middle.rows[0].items[0].text.Lines()[0].text, "r" + std::to_string(5000 * 22 - 3));
}

// A sheet laid out alone is the sheet of the whole run, to the last bit of every rectangle
// (the places of a sheet are walked from its first one, gaps that are not exact in binary
// included).
TEST_F(MultipleLayout, ASheetLaidOutAloneIsTheSheetOfTheWholeRun) {
  model::BaseMultiple project = ProjectWithRecords(100, -1, -1, 1);
  project.place.gap_x = 3.17;
  project.place.gap_y = 0.1;
  project.place.margin_x = 4.76;
  paper_.ratio_x = 1.013;
  paper_.ratio_y = 0.987;
  MultiplePrintLayout layout;
  ASSERT_TRUE(Build(layout, project));
  ASSERT_GT(layout.PageCount(), 3);
  const LayoutGrid grid(paper_, project.place);
  LayoutGrid::Walker walker(grid);
  int64_t place = 0;
  for (int page = 0; page < layout.PageCount(); ++page) {
    for (const MultipleLayoutRow& row : layout.PageWithTexts(page).rows) {
      for (const MultipleLabelItem& item : row.items) {
        bool new_page = false;
        bool new_row = false;
        EXPECT_EQ(item.rect, walker.Next(place, &new_page, &new_row)) << place;
        EXPECT_EQ(item.skip, place < 1);
        ++place;
      }
    }
  }
  EXPECT_EQ(place, 101);
}

// Labels so small that a sheet takes more places than may be laid out at once: refused when
// the range fills them, with what can be changed; a range that leaves them empty is laid out.
TEST_F(MultipleLayout, ASheetOfTooManyPlacesIsRefused) {
  model::BaseMultiple project = ProjectWithRecords(0, -1, -1, 0);
  project.place.label_width = project.place.label_height = 0.5;
  project.place.gap_x = project.place.gap_y = 0;
  for (int i = 0; i < 100001; ++i) project.records.Append("x");
  const LayoutGrid grid(paper_, project.place);
  ASSERT_GT(grid.PerPage(), 100001);
  messages_.Expect(
      "Too many labels on one sheet: this run lays out 100001 label places on one sheet, and at "
      "most 100000 can be previewed or printed on one sheet.\nPlease choose larger labels "
      "(Place), or fewer records to print: the first and last record (Print range).");
  MultiplePrintLayout refused;
  EXPECT_FALSE(Build(refused, project));
  EXPECT_EQ(refused.PageCount(), 0);

  project.trace.last_record = 100000;
  MultiplePrintLayout fits;
  ASSERT_TRUE(Build(fits, project));
  EXPECT_EQ(fits.PageCount(), 1);
  EXPECT_TRUE(measurer_.measured.empty());
}

// A start so far beyond the sheet that its sheets could not be counted (the range checks
// refuse any start off the sheet before a run is laid out): refused, not wrapped.
TEST_F(MultipleLayout, AStartBeyondCountingIsRefused) {
  model::BaseMultiple project = ProjectWithRecords(2, -1, -1, 0);
  project.place.label_width = 200;
  project.place.label_height = 280;
  project.trace.start_place = std::numeric_limits<int32_t>::max() - 1;
  ASSERT_EQ(LayoutGrid(paper_, project.place).PerPage(), 1);
  messages_.Expect(
      "Too many sheets: this run starts at place 2147483647, far beyond the sheet.\nPlease "
      "choose a start on the sheet (Print range).");
  MultiplePrintLayout layout;
  EXPECT_FALSE(Build(layout, project));
  EXPECT_EQ(layout.PageCount(), 0);

  // One place nearer, the sheets can be counted.
  project.trace.start_place -= 1;
  MultiplePrintLayout counted;
  ASSERT_TRUE(Build(counted, project));
  EXPECT_EQ(counted.PageCount(), std::numeric_limits<int>::max());
  EXPECT_TRUE(counted.PageWithTexts(0).rows[0].items[0].skip);
  EXPECT_EQ(counted.PageWithTexts(counted.PageCount() - 1).rows[0].items[0].text.Lines()[0].text,
            "r1");
}

}  // namespace
}  // namespace vellumora::render
