/*
 * Tests how SinglePrintLayout turns a one-text project and its print range into sheets of rows of
 * label places. The tests check which places are skipped before the start, where each rectangle
 * lies in millimetres under the calibration ratios, how the text is measured in the project's font
 * and aligned, and when the text is wider or taller than the label with or without border rings.
 * Every build goes through the fixture's fake measurer, paper and message sink, and a run past the
 * label cap must be refused with an expected message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "render/LayoutTestSupport.h"
#include "render/layout/LabelFont.h"
#include "render/layout/PrintRun.h"
#include "render/layout/SinglePrintLayout.h"

namespace vellumora::render {
namespace {

using testing::FakeMeasurer;

// Sets the page, row and label counts to the same value, so whichever count_kind is chosen reads
// it; the start is place start_row * columns + start_column.
model::BaseSingle ProjectWithRange(int32_t kind, int32_t count, int32_t start_row,
                                   int32_t start_column) {
  model::BaseSingle project;
  project.trace.count_kind = kind;
  project.trace.page_count = project.trace.row_count = project.trace.label_count = count;
  project.trace.start_row = start_row;
  project.trace.start_column = start_column;
  return project;
}

class SingleLayout : public testing::LayoutTest {
 protected:
  bool Build(SinglePrintLayout& layout, const model::BaseSingle& project,
             const std::string& text = "Label") {
    // The project's own alignment is passed by default; the font test calls layout.Build directly
    // to give its own.
    return layout.Build(measurer_, paper_, project, text, project.align, messages_);
  }
};

// A4 without unprintable edges and the default place: 2 columns, 11 rows, 22 per sheet.
TEST_F(SingleLayout, OneSheetFromPlaceFiveSkipsTheFirstFive) {
  SinglePrintLayout layout;
  // Row 2, column 1 on a sheet of two columns is place 2 * 2 + 1 = 5.
  const model::BaseSingle project = ProjectWithRange(model::TraceSF::kByPages, 1, 2, 1);
  ASSERT_TRUE(Build(layout, project));
  EXPECT_EQ(layout.Columns(), 2);
  EXPECT_EQ(layout.Rows(), 11);
  EXPECT_EQ(layout.Project(), &project);
  EXPECT_EQ(layout.Paper(), &paper_);
  ASSERT_EQ(layout.PageCount(), 1);
  const SingleLayoutPage& page = layout.Pages()[0];
  ASSERT_EQ(page.rows.size(), 11u);
  int place = 0, drawn = 0;
  for (const SingleLayoutRow& row : page.rows) {
    ASSERT_EQ(row.items.size(), 2u);
    for (const SingleLabelItem& item : row.items) {
      EXPECT_EQ(item.skip, place < 5) << place;
      drawn += item.skip ? 0 : 1;
      ++place;
    }
  }
  // 22 places minus the 5 skipped leaves 17 drawn.
  EXPECT_EQ(drawn, 17);
  const SingleLabelItem& second = page.rows[0].items[1];
  // The second column starts after the margin of 4.76, one label width of 66.67 and the gap of
  // 3.17; the first row's top is the top margin of 12.7.
  EXPECT_NEAR(second.rect.left, 4.76 + 66.67 + 3.17, 1e-9);
  EXPECT_NEAR(second.rect.top, 12.7, 1e-9);
  EXPECT_NEAR(second.rect.right, 4.76 + 2 * 66.67 + 3.17, 1e-9);
  EXPECT_NEAR(second.rect.bottom, 12.7 + 25.4, 1e-9);
  // Row 10 lies exactly ten label heights below the margin, so no gap is added between rows.
  EXPECT_NEAR(page.rows[10].items[0].rect.top, 12.7 + 10 * 25.4, 1e-9);
}

TEST_F(SingleLayout, RowsAndLabelsCountFromTheStart) {
  // 2 rows from place 3 (row 1, column 1): places 0-5, the first three skipped.
  SinglePrintLayout by_rows;
  ASSERT_TRUE(Build(by_rows, ProjectWithRange(model::TraceSF::kByRows, 2, 1, 1)));
  ASSERT_EQ(by_rows.PageCount(), 1);
  ASSERT_EQ(by_rows.Pages()[0].rows.size(), 3u);
  EXPECT_TRUE(by_rows.Pages()[0].rows[1].items[0].skip);
  EXPECT_FALSE(by_rows.Pages()[0].rows[1].items[1].skip);

  // 30 labels from place 20 run onto a second and a third sheet.
  SinglePrintLayout by_labels;
  ASSERT_TRUE(Build(by_labels, ProjectWithRange(model::TraceSF::kByLabels, 30, 10, 0)));
  ASSERT_EQ(by_labels.PageCount(), 3);
  // 30 labels from place 20 run to place 49, and the third sheet starts at place 44, so it holds
  // three full rows.
  EXPECT_EQ(by_labels.Pages()[2].rows.size(), 3u);  // places 44-49
  EXPECT_EQ(by_labels.Pages()[2].rows[2].items.size(), 2u);
  // A later sheet starts again at the first row, under the top margin.
  EXPECT_NEAR(by_labels.Pages()[2].rows[0].items[0].rect.top, 12.7, 1e-9);
  // Only the places before the start on the first sheet are skipped.
  EXPECT_FALSE(by_labels.Pages()[1].rows[0].items[0].skip);
}

TEST_F(SingleLayout, CalibrationScalesPositions) {
  // The ratios multiply both edges of every rectangle, left and right by ratio_x, top and bottom
  // by ratio_y.
  paper_.ratio_x = 1.5;
  paper_.ratio_y = 0.5;
  SinglePrintLayout layout;
  ASSERT_TRUE(Build(layout, ProjectWithRange(model::TraceSF::kByRows, 2, 0, 0)));
  const SingleLabelItem& item = layout.Pages()[0].rows[1].items[1];
  EXPECT_NEAR(item.rect.left, (4.76 + 66.67 + 3.17) * 1.5, 1e-9);
  EXPECT_NEAR(item.rect.right, (4.76 + 2 * 66.67 + 3.17) * 1.5, 1e-9);
  EXPECT_NEAR(item.rect.top, (12.7 + 25.4) * 0.5, 1e-9);
  EXPECT_NEAR(item.rect.bottom, (12.7 + 2 * 25.4) * 0.5, 1e-9);
}

// The label is 66.67 x 26 mm (262 x 102); a byte is 10 units (2.54 mm), a line 20 (5.08 mm);
// two rings of 3 with a gap of 1 take 3.556 mm.
TEST_F(SingleLayout, OverflowFlagsCompareTheTextWithTheLabelInMillimetres) {
  struct Case {
    std::string text;
    bool rings;
    bool wider, taller, wider_with_rings, taller_with_rings;
  };
  const std::string line25(25, 'x');
  // For example, 27 bytes are 270 units, or 68.58 mm, which is wider than 66.67 with or without
  // rings; five lines are 100 units, or 25.4 mm, which fits 26 mm only without the rings.
  const Case cases[] = {
      {line25, true, false, false, true, false},  // 63.5 + 3.556 > 66.67
      {line25, false, false, false, false, false},
      {std::string(27, 'x'), true, true, false, true, false},  // 68.58
      {"a\nb\nc\nd\ne", true, false, false, false, true},      // 25.4 + 3.556 > 26
      {"a\nb\nc\nd\ne\nf", false, false, true, false, true},
      {"", true, false, false, false, false},
  };
  for (const Case& c : cases) {
    model::BaseSingle project = ProjectWithRange(model::TraceSF::kByPages, 1, 0, 0);
    project.place.label_height = 26;
    // The rings count only when the border is used, whatever its count, thickness and gap.
    project.common.border.used = c.rings ? 1 : 0;
    project.common.border.count = 2;
    project.common.border.thickness = 3;
    project.common.border.gap = 1;
    SinglePrintLayout layout;
    ASSERT_TRUE(Build(layout, project, c.text));
    EXPECT_EQ(layout.RingsCounted(), c.rings);
    EXPECT_EQ(layout.TextWider(), c.wider) << c.text;
    EXPECT_EQ(layout.TextTaller(), c.taller) << c.text;
    EXPECT_EQ(layout.TextWiderWithRings(), c.wider_with_rings) << c.text;
    EXPECT_EQ(layout.TextTallerWithRings(), c.taller_with_rings) << c.text;
  }
}

TEST_F(SingleLayout, TextIsMeasuredInTheProjectsFontAgainstTheLabel) {
  model::BaseSingle project = ProjectWithRange(model::TraceSF::kByPages, 1, 0, 0);
  std::strcpy(project.font.face, "Courier New");
  project.font.height = -20;
  project.font.bold = 1;
  project.font.underline = 1;
  model::Align align;
  align.horizontal = model::Align::kRight;
  align.vertical = model::Align::kBottom;
  SinglePrintLayout layout;
  const LogFont before = measurer_.Font();
  ASSERT_TRUE(layout.Build(measurer_, paper_, project, "edited\r\ntext", align, messages_));
  // The carriage return is dropped, so only the two lines are measured.
  EXPECT_EQ(measurer_.measured, (std::vector<std::string>{"edited", "text"}));
  const LogFont expected{"Courier New", -20, 700, false, true, false};
  for (const LogFont& font : measurer_.fonts) EXPECT_EQ(font, expected);
  EXPECT_EQ(measurer_.Font(), before);
  // Right and bottom in a label of 262 x 100.
  ASSERT_EQ(layout.Text().Lines().size(), 2u);
  // "edited" is 6 bytes, or 60 units, so right alignment in 262 units puts its left edge at 202;
  // two lines take 40 units, so bottom alignment in 100 units puts the top at 60.
  EXPECT_EQ(layout.Text().Lines()[0].left, 262 - 60);
  EXPECT_EQ(layout.Text().Top(), 100 - 40);
}

TEST_F(SingleLayout, NothingToPrintGivesNoPages) {
  SinglePrintLayout no_labels;
  // A count of zero labels succeeds but lays out no sheet.
  ASSERT_TRUE(Build(no_labels, ProjectWithRange(model::TraceSF::kByLabels, 0, 1, 0)));
  EXPECT_EQ(no_labels.PageCount(), 0);

  // A usable width below one label gives no columns, so no pages even though three sheets were
  // asked for.
  paper_.usable_width = 60;  // not one label of 66.67 mm fits
  SinglePrintLayout no_fit;
  ASSERT_TRUE(Build(no_fit, ProjectWithRange(model::TraceSF::kByPages, 3, 0, 0)));
  EXPECT_EQ(no_fit.PageCount(), 0);
  EXPECT_EQ(no_fit.Columns(), 0);
}

TEST_F(SingleLayout, ARunBeyondTheCapIsRefusedWithAMessage) {
  // 10000 sheets of 22.
  messages_.Expect(TooManyLabelsMessage(220000));
  SinglePrintLayout layout;
  // A refused run returns false and leaves the layout empty.
  EXPECT_FALSE(Build(layout, ProjectWithRange(model::TraceSF::kByPages, 10000, 0, 0)));
  EXPECT_EQ(layout.PageCount(), 0);
}

}  // namespace
}  // namespace vellumora::render
