/*
 * Tests for FormatPrintLayout, which turns a Format project's rows of cells into pages of placed
 * label texts. Build measures the project once against a measurer, paper and alignment, and draws
 * every label's random cells from the caller's generator. PageWithTexts then gives any one page's
 * labels on demand, in any order. The tests check numbering and skipped places, overflow flags
 * with border rings, font and alignment handling, generator state afterwards, memory held for long
 * fixed texts, and refusal of runs that do not fit or are too large.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/CellKinds.h"
#include "model/FormatRow.h"
#include "render/LayoutTestSupport.h"
#include "render/layout/FormatPrintLayout.h"
#include "render/layout/PrintRun.h"

namespace vellumora::render {
namespace {

using testing::FakeMeasurer;

// One row without gaps: a counting number from 1 padded to 3 digits, "-", 3 random digits.
model::BaseFormat CountingProject(int32_t start_place, int32_t labels) {
  model::BaseFormat project;
  project.rows.AddRow();
  model::FormatCell* number = project.rows.GetCell(0, 0);
  number->kind = model::FormatCell::kChangeNumber;
  number->text = "1~1=3";
  project.rows.GetCell(0, 1)->text = "-";
  model::FormatCell* random = project.rows.GetCell(0, 2);
  random->kind = model::FormatCell::kRandomNumber;
  random->text = "3~3=3";
  // Zero gaps make a label's text the bare concatenation of its cells, so "001-" can be checked as
  // a prefix.
  for (int32_t c = 0; c < model::FormatRow::kCellCount; ++c) project.rows.GetCell(0, c)->gap = 0;
  project.trace.start_by_place = 1;
  project.trace.start_place = start_place;
  project.trace.count_kind = model::TraceSF::kByLabels;
  project.trace.label_count = labels;
  return project;
}

// Joins every cell of every row with no separator, the same way the expected strings are built
// from GenerateText, so the two compare directly.
std::string LabelText(const FormatLabelItem& item) {
  std::string text;
  for (const model::FormatTextRow& row : item.block.Rows())
    for (const model::FormatTextCell& cell : row) text += cell.Text();
  return text;
}

class FormatLayout : public testing::LayoutTest {
 protected:
  bool Build(FormatPrintLayout& layout, const model::BaseFormat& project) {
    // Uses the project's own alignment; the alignment test calls Build directly to pass a
    // different one.
    return layout.Build(measurer_, paper_, project, project.align, random_, messages_);
  }

  // Stands for the process's generator: Build draws from it, and tests compare its next value with
  // a fresh generator's to show how far Build moved it.
  model::CrtRandom random_;
};

TEST_F(FormatLayout, PrintedLabelsAreNumberedFromTheFirstPrintedOne) {
  // Start at place 3 with 4 labels: places 0-2 are skipped and places 3-6 hold labels 0-3.
  const model::BaseFormat project = CountingProject(3, 4);
  FormatPrintLayout layout;
  ASSERT_TRUE(Build(layout, project));
  // Skipped places draw nothing from the generator: the texts are those of labels 0-3 of a
  // fresh run.
  model::CrtRandom expected_random;
  std::vector<std::string> expected = {"-", "-", "-"};
  for (int32_t n = 0; n < 4; ++n) {
    std::string text;
    for (int32_t c = 0; c < model::FormatRow::kCellCount; ++c)
      text += model::CellKinds::GenerateText(*project.rows.GetCell(0, c), n, expected_random);
    expected.push_back(text);
  }
  std::vector<std::string> texts;
  for (int p = 0; p < layout.PageCount(); ++p) {
    const FormatLayoutPage page = layout.PageWithTexts(p);
    for (const FormatLayoutRow& row : page.rows)
      for (const FormatLabelItem& item : row.items) {
        // Skipped places are recorded as "-" to line up with the three leading entries of
        // expected.
        texts.push_back(item.skip ? "-" : LabelText(item));
        if (item.skip) {
          EXPECT_TRUE(item.block.Rows().empty());
        }
      }
  }
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(texts[3].substr(0, 4), "001-");
  EXPECT_EQ(texts[6].substr(0, 4), "004-");
  // The process's generator moved on by those draws.
  EXPECT_EQ(random_.Next(), expected_random.Next());
}

// The label is 66.67 x 25.4 mm (262 x 100); "001-123" is 70 wide, one row 20 tall.
TEST_F(FormatLayout, OverflowFlagsWithTheBordersRings) {
  model::BaseFormat project = CountingProject(0, 1);
  // The text is 70 of 262 units, about 17.8 mm, which fits the 19.8 mm but not 19.8 − 3.556 ≈ 16.2
  // mm once the rings take their share; so only wider_with_border is set.
  project.place.label_width = 20;  // 78 units: 19.8 mm of text fits
  project.common.border.used = 1;
  project.common.border.count = 2;
  project.common.border.thickness = 3;
  project.common.border.gap = 1;  // 3.556 mm
  FormatPrintLayout layout;
  ASSERT_TRUE(Build(layout, project));
  EXPECT_TRUE(layout.RingsCounted());
  const FormatLabelItem item = layout.PageWithTexts(0).rows[0].items[0];
  EXPECT_EQ(item.block.Width(), 70);
  EXPECT_FALSE(item.wider);
  EXPECT_TRUE(item.wider_with_border);
  EXPECT_FALSE(item.taller);
  EXPECT_FALSE(item.taller_with_border);
}

TEST_F(FormatLayout, AlignmentAndFontComeFromTheCaller) {
  model::BaseFormat project = CountingProject(0, 1);
  project.font.height = -40;
  project.font.strike_out = 1;
  model::Align align;
  align.horizontal = model::Align::kLeft;
  align.horizontal_margin = 2.54;
  align.vertical = model::Align::kBottom;
  // Taken before Build so the last check can show Build put the measurer's font back.
  const LogFont before = measurer_.Font();
  FormatPrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer_, paper_, project, align, random_, messages_));
  const FormatLabelItem item = layout.PageWithTexts(0).rows[0].items[0];
  // A 2.54 mm margin on a 262-unit, 66.67 mm label is 10 units.
  EXPECT_EQ(item.block.Left(), 10);
  EXPECT_EQ(item.block.Top(), 100 - 20);
  // Every font Build selected on the measurer is the project's font, with strike-out and size
  // kept.
  for (const LogFont& font : measurer_.fonts)
    EXPECT_EQ(font, (LogFont{"Arial", -40, 0, false, false, true}));
  EXPECT_EQ(measurer_.Font(), before);
}

// Three rows of every kind of cell: 60 labels from place 5, on 4 sheets of 21.
model::BaseFormat EveryKindProject() {
  model::BaseFormat project;
  for (int r = 0; r < 3; ++r) project.rows.AddRow();
  const struct {
    int row, column;
    uint8_t kind;
    const char* text;
  } cells[] = {
      {0, 0, model::FormatCell::kNormalText, "No."},
      {0, 1, model::FormatCell::kChangeNumber, "+7~3=5"},
      {0, 2, model::FormatCell::kRandomNumber, "2~9=4"},
      {1, 0, model::FormatCell::kRandomLetters, "3~6=0"},
      {1, 3, model::FormatCell::kNormalText, "fixed"},
      {2, 0, model::FormatCell::kRandomMixed, "1~8=8"},
      {2, 1, model::FormatCell::kRandomNumber, "5~5=0"},
  };
  for (const auto& c : cells) {
    model::FormatCell* cell = project.rows.GetCell(c.row, c.column);
    cell->kind = c.kind;
    cell->text = c.text;
  }
  project.place.label_width = 60;
  project.place.label_height = 40;
  project.trace.start_by_place = 1;
  project.trace.start_place = 5;
  project.trace.count_kind = model::TraceSF::kByLabels;
  project.trace.label_count = 60;
  return project;
}

// The texts of the run's labels one after another, as a fresh process generates them.
std::vector<std::string> RunTexts(const model::BaseFormat& project, int32_t labels,
                                  model::CrtRandom& random) {
  std::vector<std::string> texts;
  for (int32_t n = 0; n < labels; ++n) {
    std::string text;
    for (int32_t r = 0; r < project.rows.RowCount(); ++r)
      for (int32_t c = 0; c < model::FormatRow::kCellCount; ++c)
        text += model::CellKinds::GenerateText(*project.rows.GetCell(r, c), n, random);
    texts.push_back(text);
  }
  return texts;
}

TEST_F(FormatLayout, EveryPageShowsTheRunsTextsInWhateverOrderItIsWanted) {
  const model::BaseFormat project = EveryKindProject();
  FormatPrintLayout layout;
  ASSERT_TRUE(Build(layout, project));
  ASSERT_EQ(layout.PageCount(), 4);
  model::CrtRandom fresh;
  // Label n of the run sits at place n + 5, because the first five places are skipped.
  const std::vector<std::string> expected = RunTexts(project, 60, fresh);
  // The layout leaves the process's generator where the run left it.
  EXPECT_EQ(random_.Next(), fresh.Next());

  // Widened to 64 bits so that page * per_page cannot overflow int32.
  const int64_t per_page = int64_t{layout.Columns()} * layout.Rows();
  // Pages are visited out of order and twice each for pages 3 and 0, so a page's texts must depend
  // only on its place in the run and not on which pages were asked for before.
  for (int page : {3, 0, 2, 1, 3, 0}) {
    const FormatLayoutPage texts = layout.PageWithTexts(page);
    int64_t place = page * per_page;
    for (const FormatLayoutRow& row : texts.rows) {
      for (const FormatLabelItem& item : row.items) {
        if (place < 5) {
          EXPECT_TRUE(item.skip);
        } else {
          ASSERT_FALSE(item.skip);
          EXPECT_EQ(LabelText(item), expected.at(static_cast<size_t>(place - 5)))
              << "page " << page << ", place " << place;
        }
        ++place;
      }
    }
  }
  // Pages past the last one, or negative, come back with no rows rather than failing.
  EXPECT_TRUE(layout.PageWithTexts(4).rows.empty());
  EXPECT_TRUE(layout.PageWithTexts(-1).rows.empty());
}

// Measures every byte 10 units wide and keeps nothing.
class ForgettingMeasurer final : public LabelMeasurer {
 public:
  // Returns the previous font, as the layout expects when it restores the measurer's font.
  LogFont SelectFont(const LogFont& font) override { return std::exchange(font_, font); }
  model::TextExtent Measure(std::string_view line) override {
    return {static_cast<int32_t>(line.size()) * 10, 20};
  }

 private:
  LogFont font_;
};

// A cell of 100 KB on 2,000 labels: the layout keeps no copy of it per label (that would be
// 200 MB; a run may hold 100,000 labels).
TEST_F(FormatLayout, ALongFixedTextIsNotKeptForEveryLabel) {
  model::BaseFormat project = CountingProject(0, 2000);
  project.rows.GetCell(0, 1)->text = std::string(100 * 1024, 'x');
  ForgettingMeasurer measurer;
  // Bytes in use on the heap before and after Build; the 16 MiB bound is far below the 200 MB a
  // copy per label would need.
  const size_t before = mallinfo2().uordblks;
  FormatPrintLayout layout;
  ASSERT_TRUE(layout.Build(measurer, paper_, project, project.align, random_, messages_));
  const size_t after = mallinfo2().uordblks;
  EXPECT_LT(after - before, size_t{16} << 20);
  // The page's texts share the grid's.
  const FormatLayoutPage page = layout.PageWithTexts(0);
  // The label's fixed cell points at the project's own string, not at a copy.
  EXPECT_EQ(page.rows[0].items[0].block.Rows()[0][1].fixed, &project.rows.GetCell(0, 1)->text);
}

TEST_F(FormatLayout, NoFitNoPagesAndTooManyLabelsRefused) {
  // A 10 mm usable height holds no row of the default 25.4 mm labels: Build succeeds but yields no
  // pages.
  paper_.usable_height = 10;
  FormatPrintLayout no_fit;
  ASSERT_TRUE(Build(no_fit, CountingProject(0, 5)));
  EXPECT_EQ(no_fit.PageCount(), 0);

  paper_ = testing::A4WithoutEdges();
  messages_.Expect(TooManyLabelsMessage(2000000000));
  FormatPrintLayout too_many;
  EXPECT_FALSE(Build(too_many, CountingProject(0, 2000000000)));
  EXPECT_EQ(too_many.PageCount(), 0);
  // The size check refuses the run before anything is measured.
  EXPECT_TRUE(measurer_.measured.empty());
}

}  // namespace
}  // namespace vellumora::render
