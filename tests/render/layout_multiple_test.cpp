#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "render/LayoutTestSupport.h"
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
  for (const MultipleLayoutPage& page : layout.Pages())
    for (const MultipleLayoutRow& row : page.rows)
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
    ASSERT_TRUE(Build(layout, ProjectWithRecords(7, c.first, c.last, c.start)));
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
  ASSERT_TRUE(Build(layout, ProjectWithRecords(5, -1, -1, 1)));
  EXPECT_EQ(layout.Columns(), 1);
  EXPECT_EQ(layout.Rows(), 2);
  ASSERT_EQ(layout.PageCount(), 3);
  EXPECT_EQ(layout.Pages()[2].rows.size(), 2u);
  EXPECT_EQ(PlaceTexts(layout), (std::vector<std::string>{"-", "r0", "r1", "r2", "r3", "r4"}));
  EXPECT_NEAR(layout.Pages()[2].rows[1].items[0].rect.top, 12.7 + 25.4, 1e-9);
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
  for (const LogFont& font : measurer_.fonts)
    EXPECT_EQ(font, (LogFont{"Liberation Serif", -30, 0, true, false, false}));
  EXPECT_EQ(measurer_.Font(), before);

  const TextBlock& text = layout.Pages()[0].rows[0].items[0].text;
  ASSERT_EQ(text.Lines().size(), 2u);  // carriage returns were taken out of the record
  EXPECT_EQ(text.Lines()[1].text, "second");
  EXPECT_EQ(text.Lines()[0].left, (262 - 100) / 2);
  EXPECT_EQ(text.Top(), 0);
  EXPECT_EQ(layout.Pages()[0].rows[0].items[1].text.Lines()[0].left, (262 - 10) / 2);
}

TEST_F(MultipleLayout, AStartFarDownTheSheetsIsCapped) {
  // Two records from place 200000 would lay out 200002 places.
  messages_.Expect(TooManyLabelsMessage(200002));
  MultiplePrintLayout layout;
  EXPECT_FALSE(Build(layout, ProjectWithRecords(2, 0, -1, 200000)));
  EXPECT_EQ(layout.PageCount(), 0);
  EXPECT_TRUE(measurer_.measured.empty());
}

}  // namespace
}  // namespace vellumora::render
