// The Format page's cell tools: the cell properties rules and dialog, the format check's paging
// and cell boxes, and the leading dialog's questions.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/ControlId.h"
#include "controls/TipBitmapButton.h"
#include "editors/format/CellPropertiesEditor.h"
#include "editors/format/DlgCellProperties.h"
#include "editors/format/DlgCheckFormat.h"
#include "editors/format/DlgModifyLeading.h"
#include "editors/format/FormatCheckPaging.h"
#include "editors/format/LeadingQuestion.h"
#include "platform/ScriptedMessageBoxService.h"
#include "support/ScopedLocale.h"

namespace vellumora::editors {
namespace {

using controls::FindControl;
using util::MessageResult;

// Builds a row array of count default rows for the format check tests.
model::FormatRowArray RowsOf(int count) {
  model::FormatRowArray rows;
  for (int i = 0; i < count; ++i) rows.AddRow();
  return rows;
}

// Applying the form as shown returns kCancelled and leaves the cell equal to its copy. Changing
// gap and prezero writes both while leading keeps its value. The text is not part of the form, so
// Apply never touches it.
TEST(CellProperties, ApplyWritesOnlyAChange) {
  model::FormatCell cell;
  cell.kind = model::FormatCell::kRandomLetters;
  cell.letter_case = model::FormatCell::kUpperCase;
  cell.leading = 1;
  cell.text = "3~5=0";
  const model::FormatCell before = cell;
  CellPropertiesEditor editor(cell, 1, 2);
  // Caption numbers count from one: row index 1 and column index 2 show as row=2, column=3.
  EXPECT_EQ(editor.Caption(), "Format cell - row=2,column=3");
  EXPECT_FALSE(editor.IsLastCell());

  EXPECT_EQ(editor.Apply(editor.Form()), EditEnding::kCancelled);
  EXPECT_EQ(cell, before);

  CellPropertiesForm form = editor.Form();
  form.gap = 1.25;
  form.prezero = true;
  EXPECT_EQ(editor.Apply(form), EditEnding::kWritten);
  EXPECT_EQ(cell.gap, 1.25);
  EXPECT_EQ(cell.prezero, 1);
  EXPECT_EQ(cell.leading, 1);
  EXPECT_EQ(cell.text, "3~5=0");  // the text is the grid's
}

// Column index 4 is the last of five cells. Its form shows leading off even when the record holds
// 1. Ticking leading in the form still stores 0, and the Apply counts as a write.
TEST(CellProperties, TheFifthCellNeverLeads) {
  model::FormatCell cell;
  cell.gap = 0;
  cell.leading = 1;  // as an old file may hold it
  CellPropertiesEditor editor(cell, 0, 4);
  EXPECT_EQ(editor.Caption(), "Format cell - row=1,column=5");
  EXPECT_TRUE(editor.IsLastCell());
  CellPropertiesForm form = editor.Form();
  EXPECT_FALSE(form.leading);
  form.leading = true;
  EXPECT_EQ(editor.Apply(form), EditEnding::kWritten);
  EXPECT_EQ(cell.leading, 0);
}

TEST(CellProperties, TheDialogFollowsTheKind) {
  model::FormatCell cell;
  cell.gap = 2.5;
  // The dialog shows the gap with two decimals, so 2.5 appears as "2.50".
  DlgCellProperties dialog(cell, 0, 0, {});
  dialog.show();
  auto* kind = FindControl<QComboBox>(&dialog, DlgCellProperties::kKindId);
  auto* hint = FindControl<QLabel>(&dialog, DlgCellProperties::kHintId);
  ASSERT_NE(kind, nullptr);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Format cell - row=1,column=1"));
  EXPECT_EQ(FindControl<QLineEdit>(&dialog, DlgCellProperties::kGapId)->text(), "2.50");
  EXPECT_EQ(kind->count(), 5);
  struct Case {
    int kind;
    bool with_case, with_prezero;
    const char* hint_start;
  };
  // Kind 0 shows neither case nor prezero, kind 1 prezero only, kinds 2 and 3 the case controls,
  // and kind 4 neither. Each kind's hint starts with the parameter pattern it expects.
  const Case cases[] = {{0, false, false, "Any string"},
                        {1, false, true, "min ~ max= len\nwhere:"},
                        {2, true, false, "min ~ max= len"},
                        {3, true, false, "min ~ max= len"},
                        {4, false, false, "base ~ change= len\nwhere:"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Changing the combo index alone re-shows the controls and the hint, with no other input.
    kind->setCurrentIndex(c.kind);
    EXPECT_EQ(FindControl<QWidget>(&dialog, DlgCellProperties::kCaseId)->isVisible(), c.with_case);
    EXPECT_EQ(FindControl<QWidget>(&dialog, DlgCellProperties::kCaseLabelId)->isVisible(),
              c.with_case);
    EXPECT_EQ(FindControl<QWidget>(&dialog, DlgCellProperties::kPrezeroId)->isVisible(),
              c.with_prezero);
    EXPECT_TRUE(hint->text().startsWith(QString::fromLatin1(c.hint_start)));
  }
  // Apply with a change ends with OK and writes.
  kind->setCurrentIndex(model::FormatCell::kChangeNumber);
  FindControl<QPushButton>(&dialog, DlgCellProperties::kApplyId)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(cell.kind, model::FormatCell::kChangeNumber);
}

TEST(CellProperties, TheLastCellsDialogAndAnUnchangedApply) {
  // A decimal-comma locale must not change how the gap is shown or read back.
  vellumora::testing::ScopedDecimalCommaLocale locale;
  model::FormatCell cell;
  cell.gap = 0;
  // The last column hides leading and disables the gap. Applying the unchanged form rejects the
  // dialog.
  DlgCellProperties dialog(cell, 2, 4, {});
  dialog.show();
  EXPECT_FALSE(FindControl<QWidget>(&dialog, DlgCellProperties::kLeadingId)->isVisible());
  EXPECT_FALSE(FindControl<QWidget>(&dialog, DlgCellProperties::kGapId)->isEnabled());
  EXPECT_EQ(FindControl<QLineEdit>(&dialog, DlgCellProperties::kGapId)->text(), "0.00");
  FindControl<QPushButton>(&dialog, DlgCellProperties::kApplyId)->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Rows are paged three at a time. With three rows the scroll buttons are hidden and ScrollDown
// leaves the first row at 0. With seven rows the pages start at 0, 3 and 6. The last page shows
// one row (7 - 6), and at either end the scroll in that direction does nothing.
TEST(FormatCheck, PagingThreeRowsAtATime) {
  FormatCheckPaging three(3);
  EXPECT_FALSE(three.ScrollButtonsVisible());
  EXPECT_EQ(three.ShownCount(), 3);
  three.ScrollDown();
  EXPECT_EQ(three.FirstShown(), 0);

  FormatCheckPaging seven(7);
  EXPECT_TRUE(seven.ScrollButtonsVisible());
  EXPECT_FALSE(seven.CanScrollUp());
  EXPECT_TRUE(seven.CanScrollDown());
  seven.ScrollDown();
  seven.ScrollDown();
  EXPECT_EQ(seven.FirstShown(), 6);
  EXPECT_EQ(seven.ShownCount(), 1);  // row 7 alone
  EXPECT_FALSE(seven.CanScrollDown());
  EXPECT_TRUE(seven.CanScrollUp());
  seven.ScrollDown();  // disabled: nothing
  EXPECT_EQ(seven.FirstShown(), 6);
  seven.ScrollUp();
  seven.ScrollUp();
  // The third ScrollUp goes 6 to 3 to 0, then stays at 0.
  seven.ScrollUp();
  EXPECT_EQ(seven.FirstShown(), 0);
}

// DescribeCell gives seven lines: text, kind, leading, prezero, case, gap and error. Fields a cell
// does not use read "n/a". A valid cell's error line is empty, while an invalid one shows the
// start of its kind's hint. The default gap of 3 shows as "3.00 (mm)".
TEST(FormatCheck, WhatACellBoxSays) {
  model::FormatCell digits;
  digits.kind = model::FormatCell::kRandomNumber;
  digits.prezero = 1;
  digits.text = "2~3=4";
  model::FormatCell letters;
  letters.kind = model::FormatCell::kRandomMixed;
  letters.letter_case = model::FormatCell::kLowerCase;
  letters.leading = 1;
  letters.text = "0~3=4";  // min 0: invalid
  model::FormatCell counter;
  counter.kind = model::FormatCell::kChangeNumber;
  counter.gap = 0;
  counter.text = "5~0=2";  // change 0: invalid
  struct Case {
    const model::FormatCell* cell;
    int column;
    FormatCheckPaging::CellLines lines;
  };
  const Case cases[] = {
      {&digits, 0, {"2~3=4", "Random num", "No", "Yes", "n/a", "3.00 (mm)", ""}},
      {&letters,
       2,
       {"0~3=4", "Random en chars& num", "Yes", "n/a", "lower case", "3.00 (mm)",
        "min ~ max= len"}},
      {&counter,
       4,
       {"5~0=2", "Change num", "n/a", "n/a", "n/a", "0.00 (mm)", "base ~ change= len"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.kind);
    const FormatCheckPaging::CellLines lines = FormatCheckPaging::DescribeCell(*c.cell, c.column);
    EXPECT_EQ(lines.text, c.lines.text);
    EXPECT_EQ(lines.kind, c.lines.kind);
    EXPECT_EQ(lines.leading, c.lines.leading);
    EXPECT_EQ(lines.prezero, c.lines.prezero);
    EXPECT_EQ(lines.letter_case, c.lines.letter_case);
    EXPECT_EQ(lines.gap, c.lines.gap);
    EXPECT_EQ(lines.error, c.lines.error);
  }
}

TEST(FormatCheck, TheDialogScrollsAndSummarises) {
  model::FormatRowArray rows = RowsOf(7);
  // Zero-based row 5, column 3 is reported one-based below as row=6, col=4.
  rows.GetCell(5, 3)->kind = model::FormatCell::kRandomLetters;  // empty parameters: invalid
  platform::ScriptedMessageBoxService messages;
  DlgCheckFormat dialog(rows, {&messages, nullptr, nullptr});
  dialog.show();
  auto* down = FindControl<QAbstractButton>(&dialog, DlgCheckFormat::kDownId);
  auto* up = FindControl<QAbstractButton>(&dialog, DlgCheckFormat::kUpId);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Checking format errors"));
  EXPECT_TRUE(down->isVisible());
  EXPECT_FALSE(up->isEnabled());
  // Two clicks move the first shown row from 0 to 3 to 6, the last page of seven rows.
  QTest::mouseClick(down, Qt::LeftButton);
  QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(dialog.Paging().FirstShown(), 6);
  EXPECT_FALSE(down->isEnabled());
  EXPECT_TRUE(up->isEnabled());
  // Three row bands fill the dialog's height.
  EXPECT_EQ(dialog.height(), 3 * dialog.BandHeight() + 24);

  // The summary button reports the invalid cell through the message service. Each expected message
  // is queued before its click.
  messages.Expect("Format error on cell : row=6,col=4");
  QTest::mouseClick(FindControl<QAbstractButton>(&dialog, DlgCheckFormat::kSummaryId),
                    Qt::LeftButton);
  // Giving the letters cell valid parameters (min 1, max 1, length 1) makes the same summary
  // report no errors.
  rows.GetCell(5, 3)->text = "1~1=1";
  messages.Expect("Formats are correct!");
  QTest::mouseClick(FindControl<QAbstractButton>(&dialog, DlgCheckFormat::kSummaryId),
                    Qt::LeftButton);
  std::string why;
  EXPECT_TRUE(messages.Done(&why)) << why;

  model::FormatRowArray three = RowsOf(3);
  // No message is expected here, so the dialog gets no services.
  DlgCheckFormat short_check(three, {});
  short_check.show();
  EXPECT_FALSE(FindControl<QWidget>(&short_check, DlgCheckFormat::kDownId)->isVisible());
  EXPECT_FALSE(FindControl<QWidget>(&short_check, DlgCheckFormat::kUpId)->isVisible());
}

// LeadingQuestion shows the zero-based column one-based and words adding and removing differently.
// The dialog asks before each action. It calls back only on a Yes, and stays open afterwards.
TEST(ModifyLeading, AsksThenActsAndStaysOpen) {
  EXPECT_EQ(LeadingQuestion(0, true),
            "The action will add Leading for column 1\ndo you want to continue?");
  EXPECT_EQ(LeadingQuestion(3, false),
            "The action will remove Leading from column 4\ndo you want to continue?");

  platform::ScriptedMessageBoxService messages;
  std::vector<std::pair<int, bool>> done;
  DlgModifyLeading dialog([&](int column, bool on) { done.emplace_back(column, on); },
                          {&messages, nullptr, nullptr});
  dialog.show();
  auto* columns = FindControl<QComboBox>(&dialog, DlgModifyLeading::kColumnId);
  ASSERT_EQ(columns->count(), 4);
  EXPECT_EQ(columns->itemText(3), QStringLiteral("Column 4"));
  EXPECT_EQ(columns->currentIndex(), 0);
  columns->setCurrentIndex(2);
  messages.Expect(LeadingQuestion(2, true), MessageResult::Yes);
  FindControl<QPushButton>(&dialog, DlgModifyLeading::kAddId)->click();
  messages.Expect(LeadingQuestion(2, false), MessageResult::No);
  FindControl<QPushButton>(&dialog, DlgModifyLeading::kRemoveId)->click();
  // The remove answered No never reached the callback; only the add answered Yes did.
  EXPECT_EQ(done, (std::vector<std::pair<int, bool>>{{2, true}}));
  EXPECT_TRUE(dialog.isVisible());
  std::string why;
  EXPECT_TRUE(messages.Done(&why)) << why;
}

}  // namespace
}  // namespace vellumora::editors
