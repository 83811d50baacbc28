// The record position dialog: which places it offers, what each button stores, and how the page
// turns the choice into a list index.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "controls/ControlId.h"
#include "pages/multiple/DlgAddRecordPos.h"
#include "pages/multiple/RecordPositionRules.h"

namespace vellumora::pages {
namespace {

using controls::FindControl;

// Checks the dialog that asks where a new record goes in a list of count records with current as
// the selected index, and the rule that turns the chosen place into an insert index. A button is
// disabled when its place would be the same index as another button's place. Each button accepts
// the dialog with its own choice, Return accepts nothing, and Escape rejects.
TEST(RecordPosition, OffersOnlyTheChoicesThatDiffer) {
  struct Case {
    int32_t current, count;
    bool first, before, after, last;
  };
  // Worked rows: at 0 of 5, before the current record is index 0, the same as First, so Before is
  // off; at 4 of 5, after it is index 5, the same as Last, so After is off; an empty list leaves
  // only Last.
  const Case cases[] = {
      {-1, 0, false, false, false, true},  // an empty list: only "to Last"
      {0, 1, true, false, false, true},   {0, 5, true, false, true, true},
      {2, 5, true, true, true, true},     {4, 5, true, true, false, true},
  };
  for (const Case& c : cases) {
    DlgAddRecordPos dialog(c.current, c.count);
    const std::pair<int, bool> expected[] = {{DlgAddRecordPos::kIdFirst, c.first},
                                             {DlgAddRecordPos::kIdBefore, c.before},
                                             {DlgAddRecordPos::kIdAfter, c.after},
                                             {DlgAddRecordPos::kIdLast, c.last}};
    for (auto [id, enabled] : expected) {
      EXPECT_EQ(FindControl<QPushButton>(&dialog, id)->isEnabled(), enabled)
          << id << " with " << c.current << " of " << c.count;
    }
  }
}

TEST(RecordPosition, InsertIndexStaysInTheList) {
  struct Case {
    int32_t current, count;
    RecordPosition position;
    int32_t index;
  };
  // With current 2 of 5, First gives 0, Before 2, After 3 and Last the count 5. With no current
  // record (-1 of 0), Before still gives 0, and After at 4 of 5 gives 5, so no index falls outside
  // 0..count.
  const Case cases[] = {
      {2, 5, RecordPosition::kFirst, 0},          {2, 5, RecordPosition::kBeforeCurrent, 2},
      {2, 5, RecordPosition::kAfterCurrent, 3},   {2, 5, RecordPosition::kLast, 5},
      {-1, 0, RecordPosition::kBeforeCurrent, 0}, {4, 5, RecordPosition::kAfterCurrent, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordPositionRules(c.current, c.count).InsertIndex(c.position), c.index);
  }
}

TEST(RecordPosition, EachButtonEndsWithItsChoiceAndEnterDoesNothing) {
  const std::pair<int, RecordPosition> buttons[] = {
      {DlgAddRecordPos::kIdFirst, RecordPosition::kFirst},
      {DlgAddRecordPos::kIdBefore, RecordPosition::kBeforeCurrent},
      {DlgAddRecordPos::kIdAfter, RecordPosition::kAfterCurrent},
      {DlgAddRecordPos::kIdLast, RecordPosition::kLast}};
  for (auto [id, position] : buttons) {
    DlgAddRecordPos dialog(2, 5);
    // exec() blocks in its own event loop, so the clicks are queued to run once that loop starts;
    // id is copied into the lambda.
    QTimer::singleShot(0, [&dialog, id = id] {
      QTest::keyClick(&dialog, Qt::Key_Return);  // ignored: no choice would be made
      QTest::mouseClick(FindControl<QPushButton>(&dialog, id), Qt::LeftButton);
    });
    // Return was pressed first, so Accepted here can only come from the button click.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice(), position);
  }
  // A fresh dialog, because each exec above has already ended its own.
  DlgAddRecordPos dialog(2, 5);
  QTimer::singleShot(0, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

}  // namespace
}  // namespace vellumora::pages
