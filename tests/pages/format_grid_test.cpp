// The Format page's cell grid on a real (offscreen) page: the 8-line limit, the id scheme,
// the selection through moves and deletes, and the texts between the lines and the rows.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <string>
#include <vector>

#include "controls/ControlId.h"
#include "model/FormatRowArray.h"
#include "pages/format/FormatGrid.h"

namespace vellumora::pages {
namespace {

constexpr int kBase = 4096;
const QSize kButton(24, 24);

class FormatGridTest : public ::testing::Test {
 protected:
  FormatGridTest() {
    grid_.Setup(&page_, QRect(30, 225, 510, 200), kButton, kBase,
                [this](int id) { clicked_.push_back(id); });
  }

  // Lines showing "r0", "r1"... in their first cell.
  void AddNamedLines(int count) {
    ASSERT_EQ(grid_.AddRows(count), 1);
    for (int i = 0; i < count; ++i) {
      rows_.AddRow();
      rows_.GetCell(i, 0)->text = "r" + std::to_string(i);
    }
    grid_.ShowRows(rows_);
  }

  // The first cell's text of each line, top to bottom.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < grid_.Count(); ++i) {
      names.push_back(grid_.Line(i).Edit(0)->text().toStdString());
    }
    return names;
  }

  // Every control of every line carries the id and the place of its screen position.
  void ExpectIdsFollowPositions() const {
    for (int position = 0; position < grid_.Count(); ++position) {
      const FormatGridRow& line = grid_.Line(position);
      const auto places =
          FormatGridRow::Place(30, 225 + position * (kButton.height() + 1), 510, kButton);
      for (int k = 0; k < FormatGridRow::kCells; ++k) {
        EXPECT_EQ(line.Edit(k)->objectName().toInt(), kBase + 256 * position + 2 * k);
        EXPECT_EQ(line.Button(k)->objectName().toInt(), kBase + 256 * position + 2 * k + 1);
        EXPECT_EQ(line.Edit(k)->geometry(), places.edits[static_cast<size_t>(k)]);
        EXPECT_EQ(line.Button(k)->pos(), places.buttons[static_cast<size_t>(k)].topLeft());
      }
      EXPECT_EQ(line.Radio()->objectName().toInt(), kBase + 256 * position + 10);
      EXPECT_EQ(line.Radio()->geometry(), places.radio);
    }
  }

  QWidget page_;
  FormatGrid grid_;
  model::FormatRowArray rows_;
  std::vector<int> clicked_;
};

TEST_F(FormatGridTest, NeverMoreThanEightLines) {
  struct Case {
    int before, added, result, after;
  };
  const Case cases[] = {{0, 8, 1, 8}, {0, 9, 0, 0}, {5, 4, 0, 5}, {7, 1, 1, 8}, {8, 1, 0, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.added));
    grid_.DeleteAll();
    ASSERT_EQ(grid_.AddRows(c.before), 1);
    EXPECT_EQ(grid_.AddRows(c.added), c.result);
    EXPECT_EQ(grid_.Count(), c.after);
    EXPECT_EQ(grid_.UpperId(), c.after == 0 ? kBase : kBase + 256 * (c.after - 1) + 11);
    EXPECT_EQ(grid_.GetSelected(), c.after == 0 ? -1 : 0);
    ExpectIdsFollowPositions();
  }
}

TEST_F(FormatGridTest, TheLineGeometry) {
  // Five edits of (510 - 15) / 5 - 24 - 13 = 62 pixels, each with its button 3 pixels on and
  // the next cell 10 pixels after the button; the radio 10 pixels after the fifth button.
  const auto places = FormatGridRow::Place(30, 225, 510, kButton);
  EXPECT_EQ(places.edits[0], QRect(QPoint(30, 225), QPoint(92, 246)));
  EXPECT_EQ(places.buttons[0], QRect(QPoint(95, 225), QPoint(119, 249)));
  EXPECT_EQ(places.edits[1].left(), 129);
  EXPECT_EQ(places.buttons[4].right(), 30 + 5 * 99 - 10);
  EXPECT_EQ(places.radio, QRect(30 + 5 * 99, 225, 15, 24));
}

TEST_F(FormatGridTest, DecodesItsOwnIdsOnly) {
  ASSERT_EQ(grid_.AddRows(3), 1);
  struct Case {
    int id, result, line, cell;
    bool button;
  };
  const Case cases[] = {
      {kBase, 1, 0, 0, false},                  // first edit
      {kBase + 256 + 5, 1, 1, 2, true},         // button of cell 3, line 2
      {kBase + 2 * 256 + 9, 1, 2, 4, true},     // last button of the last line
      {kBase + 256 + 10, 0, 1, 5, false},       // a radio
      {kBase - 1, 0, -1, -1, false},            // below the base
      {kBase + 2 * 256 + 11, 0, -1, -1, false}  // past the last radio
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int line = 7, cell = 7;
    bool button = true;
    EXPECT_EQ(grid_.DecodeControlId(c.id, &line, &cell, &button), c.result);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(cell, c.cell);
    EXPECT_EQ(button, c.button);
  }
  // A click on a cell button reports its id.
  grid_.Line(1).Button(3)->click();
  EXPECT_EQ(clicked_, std::vector<int>{kBase + 256 + 7});
}

TEST_F(FormatGridTest, MovesKeepTheSelectionAndTheIdsOfThePlaces) {
  struct Case {
    int selected, offset, result;
    std::vector<std::string> after;
    int selected_after;
  };
  const Case cases[] = {
      {0, 1, 1, {"r1", "r0", "r2"}, 1}, {2, -1, 1, {"r0", "r2", "r1"}, 1},
      {1, 0, 1, {"r0", "r1", "r2"}, 1}, {0, -1, 0, {"r0", "r1", "r2"}, 0},
      {2, 1, 0, {"r0", "r1", "r2"}, 2}, {0, 2, 1, {"r2", "r1", "r0"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.selected) + " by " + std::to_string(c.offset));
    grid_.DeleteAll();
    rows_.Clear();
    AddNamedLines(3);
    ASSERT_EQ(grid_.Select(c.selected), 1);
    EXPECT_EQ(grid_.MoveSelected(c.offset, true), c.result);
    EXPECT_EQ(Names(), c.after);
    EXPECT_EQ(grid_.GetSelected(), c.selected_after);
    ExpectIdsFollowPositions();
  }
  grid_.DeleteAll();
  EXPECT_EQ(grid_.MoveSelected(1, true), 0);  // no line, no selection
  EXPECT_EQ(grid_.Select(0), 0);
}

TEST_F(FormatGridTest, DeleteSelectsTheLineNowInItsPlace) {
  struct Case {
    int count, selected;
    std::vector<std::string> after;
    int selected_after;
  };
  const Case cases[] = {
      {3, 0, {"r1", "r2"}, 0}, {3, 1, {"r0", "r2"}, 1}, {3, 2, {"r0", "r1"}, 1}, {1, 0, {}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " lines, deleting " + std::to_string(c.selected));
    grid_.DeleteAll();
    rows_.Clear();
    AddNamedLines(c.count);
    ASSERT_EQ(grid_.Select(c.selected), 1);
    EXPECT_EQ(grid_.DeleteSelected(), 1);
    EXPECT_EQ(Names(), c.after);
    EXPECT_EQ(grid_.GetSelected(), c.selected_after);
    EXPECT_EQ(grid_.UpperId(), c.after.empty() ? kBase : kBase + 256 * (c.count - 2) + 11);
    ExpectIdsFollowPositions();
    // The deleted line's controls are gone from the page.
    EXPECT_EQ(page_.findChildren<QLineEdit*>().size(), c.after.size() * 5);
  }
  EXPECT_EQ(grid_.DeleteSelected(), 0);  // nothing left to delete
}

TEST_F(FormatGridTest, TextsAsStoredAndAsTyped) {
  ASSERT_EQ(grid_.AddRows(1), 1);
  rows_.AddRow();
  rows_.GetCell(0, 0)->text = "1 ~ 1 = 6";  // a template text with spaces
  rows_.GetCell(0, 1)->text = "Caf\xe9";    // Windows-1252 bytes of an old file
  grid_.ShowRows(rows_);
  QLineEdit* first = grid_.Line(0).Edit(0);
  EXPECT_EQ(first->text(), QStringLiteral("1 ~ 1 = 6"));
  EXPECT_EQ(grid_.Line(0).Edit(1)->text(), QStringLiteral("Caf\u00e9"));
  // Untouched, nothing differs, whatever the bytes.
  EXPECT_EQ(grid_.DiffersFrom(rows_), 0);

  // Typed text with spaces differs until it is taken over; then the edit shows it without
  // them, so it does not read as different any more.
  grid_.Line(0).Edit(2)->setText(QStringLiteral("A B"));
  EXPECT_EQ(grid_.DiffersFrom(rows_), 1);
  EXPECT_EQ(grid_.TakeRows(rows_), 1);
  EXPECT_EQ(rows_.GetCell(0, 0)->text, "1~1=6");
  EXPECT_EQ(rows_.GetCell(0, 1)->text, "Caf\xe9");  // the stored bytes, not re-encoded
  EXPECT_EQ(rows_.GetCell(0, 2)->text, "AB");
  EXPECT_EQ(first->text(), QStringLiteral("1~1=6"));
  EXPECT_EQ(grid_.Line(0).Edit(2)->text(), QStringLiteral("AB"));
  EXPECT_EQ(grid_.DiffersFrom(rows_), 0);
  EXPECT_EQ(grid_.TakeRows(rows_), 0);

  // An edited non-ASCII text is stored as UTF-8.
  grid_.Line(0).Edit(1)->setText(QStringLiteral("Caf\u00e9s"));
  EXPECT_EQ(grid_.TakeRows(rows_), 1);
  EXPECT_EQ(rows_.GetCell(0, 1)->text, "Caf\xc3\xa9s");
  EXPECT_EQ(grid_.DiffersFrom(rows_), 0);
}

}  // namespace
}  // namespace vellumora::pages
