// The place, trace, align and z-order editors as windows: Enter, Escape, what their controls
// enable and show, and what their OK buttons end with.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "controls/ControlId.h"
#include "editors/align/DlgEditAlign.h"
#include "editors/place/DlgEditPlace.h"
#include "editors/trace/DlgTrace.h"
#include "editors/trace/DlgTraceMultiple.h"
#include "editors/trace/TraceStartBox.h"
#include "editors/zorder/DlgEditZorder.h"
#include "model/LabelGeometry.h"
#include "platform/ScriptedMessageBoxService.h"

namespace vellumora::editors {
namespace {

using controls::FindControl;

// Finds a dialog control of type T by its id. A missing control is reported as a test failure
// naming the id.
template <typename T = QWidget>
T* Control(const QWidget* dialog, int id) {
  T* control = FindControl<T>(dialog, id);
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

// A press as the user makes it (radio buttons answer only on their circle and text).
void Click(const QWidget* dialog, int id) {
  QWidget* control = Control(dialog, id);
  if (auto* radio = qobject_cast<QRadioButton*>(control)) {
    radio->click();
  } else {
    // QTest::mouseClick presses at the middle of the widget.
    QTest::mouseClick(control, Qt::LeftButton);
  }
}

void Type(const QWidget* dialog, int id, const char* text) {
  // setText puts in the whole text at once, without key events.
  Control<QLineEdit>(dialog, id)->setText(QString::fromUtf8(text));
}

class BasicDialogsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
  }
  // Only the message box service is given; the other two services are null.
  controls::DialogServices Services() { return {&messages_, nullptr, nullptr}; }

  // Shows the dialog and presses a key in the control.
  static void PressIn(QDialog& dialog, int id, Qt::Key key) {
    // The dialog is shown first so the control can take focus and the key reaches it.
    dialog.show();
    QWidget* control = Control(&dialog, id);
    control->setFocus();
    QTest::keyClick(control, key);
  }

  platform::ScriptedMessageBoxService messages_;
};

TEST_F(BasicDialogsTest, PlaceEnterDoesNothingAndEscapeWritesNothing) {
  model::Place place;
  const model::Place before = place;
  int converters = 0;
  EditorServices services;
  services.dialogs = Services();
  // The converter callback only counts its calls, to see that the ruler button uses it.
  services.show_unit_exchange = [&converters] { ++converters; };
  DlgEditPlace dialog(place, services);
  EXPECT_EQ(dialog.windowTitle(), "Edit place properties");
  EXPECT_EQ(Control<QLineEdit>(&dialog, DlgEditPlace::kLabelWidthId)->text(), "66.67");
  Type(&dialog, DlgEditPlace::kLabelWidthId, "50");
  // Return in a line edit neither closes the dialog nor writes the typed width of 50.
  PressIn(dialog, DlgEditPlace::kLabelWidthId, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(place, before);
  // The ruler shows the converter and the editor stays open.
  Click(&dialog, DlgEditPlace::kUnitExchangeId);
  EXPECT_EQ(converters, 1);
  EXPECT_TRUE(dialog.isVisible());
  // Escape closes the dialog as Rejected, and the typed width is still not written.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(place, before);
}

TEST_F(BasicDialogsTest, PlaceOkRefusesNoSizeThenWrites) {
  model::Place place;
  // No converter function is given ({}), so the ruler button later has nothing to show.
  DlgEditPlace dialog(place, {Services(), nullptr, {}});
  dialog.show();
  Type(&dialog, DlgEditPlace::kLabelHeightId, "0");
  Type(&dialog, DlgEditPlace::kGapYId, "1.5");
  // A label height of 0 is refused with this message, and nothing is written: the typed gap of 1.5
  // leaves gap_y at 0.
  messages_.Expect(model::kLabelSizeNotPositive);
  Click(&dialog, controls::kOkButtonId);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(place.gap_y, 0.0);
  Type(&dialog, DlgEditPlace::kLabelHeightId, "30");
  Click(&dialog, DlgEditPlace::kUnitExchangeId);  // no converter given: nothing happens
  // The second OK writes the typed height and gap, and keeps the untouched default width.
  Click(&dialog, controls::kOkButtonId);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(place.label_height, 30.0);
  EXPECT_EQ(place.gap_y, 1.5);
  EXPECT_EQ(place.label_width, 66.67);
}

TEST_F(BasicDialogsTest, TraceCountBoxFollowsTheKindAndKeepsTheOthers) {
  model::TraceSF trace;
  // Starting by place enables only the place field; the row/column radio then swaps which fields
  // are enabled.
  trace.start_by_place = 1;
  DlgTrace dialog(trace, false, {}, Services());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Trace properties of Format project");
  EXPECT_FALSE(Control(&dialog, TraceStartBox::kRowId)->isEnabled());
  EXPECT_FALSE(Control(&dialog, TraceStartBox::kColumnId)->isEnabled());
  EXPECT_TRUE(Control(&dialog, TraceStartBox::kPlaceId)->isEnabled());
  Click(&dialog, TraceStartBox::kByRowColumnId);
  EXPECT_TRUE(Control(&dialog, TraceStartBox::kRowId)->isEnabled());
  EXPECT_FALSE(Control(&dialog, TraceStartBox::kPlaceId)->isEnabled());

  struct Case {
    int radio;
    const char* caption;
    int visible;
  };
  // Each count-kind radio shows its own count field and caption, and hides the other two fields.
  const Case cases[] = {{DlgTrace::kRowsId, "row count", DlgTrace::kRowCountId},
                        {DlgTrace::kLabelsId, "place count", DlgTrace::kLabelCountId},
                        {DlgTrace::kPagesId, "page count", DlgTrace::kPageCountId}};
  // The page count is typed while the pages field is visible.
  Type(&dialog, DlgTrace::kPageCountId, "4");
  for (const Case& c : cases) {
    Click(&dialog, c.radio);
    EXPECT_EQ(Control<QLabel>(&dialog, DlgTrace::kCountCaptionId)->text(), c.caption);
    for (int id : {DlgTrace::kPageCountId, DlgTrace::kRowCountId, DlgTrace::kLabelCountId})
      EXPECT_EQ(Control(&dialog, id)->isVisible(), id == c.visible) << c.caption << " " << id;
  }
  Click(&dialog, DlgTrace::kLabelsId);
  // Enter in the count field does not close the dialog.
  PressIn(dialog, DlgTrace::kLabelCountId, Qt::Key_Enter);
  EXPECT_TRUE(dialog.isVisible());
  Click(&dialog, controls::kOkButtonId);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The row/column start chosen earlier is stored as start_by_place 0. Counts never typed keep
  // their defaults of 2 rows and 10 labels.
  EXPECT_EQ(trace.start_by_place, 0);
  EXPECT_EQ(trace.count_kind, model::TraceSF::kByLabels);
  EXPECT_EQ(trace.page_count, 4);  // typed while shown, kept while hidden
  EXPECT_EQ(trace.row_count, 2);
  EXPECT_EQ(trace.label_count, 10);
}

TEST_F(BasicDialogsTest, TraceOkRefusals) {
  model::TraceSF trace;
  // true gives the Single project title, false the Format one. The stored row 0 is shown as 1.
  DlgTrace dialog(trace, true, {}, Services());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Trace properties of Single project");
  EXPECT_EQ(Control<QLineEdit>(&dialog, TraceStartBox::kRowId)->text(), "1");
  Type(&dialog, TraceStartBox::kRowId, "0");
  // Row 0 is refused first; once it is fixed, a page count of 0 is refused with its own message.
  messages_.Expect(kStartNotPositive);
  Click(&dialog, controls::kOkButtonId);
  Type(&dialog, TraceStartBox::kRowId, "2");
  Type(&dialog, DlgTrace::kPageCountId, "0");
  messages_.Expect("The page count must be at least 1,\nor nothing would be printed.");
  Click(&dialog, controls::kOkButtonId);
  EXPECT_TRUE(dialog.isVisible());
  // Neither refusal writes anything, and Cancel leaves the record at its defaults too.
  EXPECT_EQ(trace, model::TraceSF());
  Click(&dialog, controls::kCancelButtonId);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(trace, model::TraceSF());
}

// The sheet holds 2 columns and 8 rows: a start beyond it is refused, the dialog stays open and
// the record unchanged until the start lies on the sheet.
TEST_F(BasicDialogsTest, TraceRefusesAStartOffTheSheet) {
  // Two columns by eight rows gives 16 places, the limit in the place message below.
  const render::SheetGrid sheet{2, 8};
  model::TraceSF trace;
  DlgTrace dialog(trace, true, sheet, Services());
  dialog.show();
  Type(&dialog, TraceStartBox::kRowId, "500");
  messages_.Expect(
      "The print range starts at row 500, but a sheet holds only 8 rows of labels.\n"
      "Please choose a start on the sheet.");
  Click(&dialog, controls::kOkButtonId);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(trace, model::TraceSF());
  Type(&dialog, TraceStartBox::kRowId, "8");
  Click(&dialog, controls::kOkButtonId);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Row 8, the last on the sheet, is taken and stored counted from zero, as 7.
  EXPECT_EQ(trace.start_row, 7);

  model::TraceM multiple;
  DlgTraceMultiple multiple_dialog(multiple, sheet, Services());
  multiple_dialog.show();
  Click(&multiple_dialog, TraceStartBox::kByPlaceId);
  Type(&multiple_dialog, TraceStartBox::kPlaceId, "17");
  messages_.Expect(
      "The print range starts at place 17, but a sheet holds only 16 places.\n"
      "Please choose a start on the sheet.");
  Click(&multiple_dialog, controls::kOkButtonId);
  EXPECT_TRUE(multiple_dialog.isVisible());
  EXPECT_EQ(multiple, model::TraceM());
  Type(&multiple_dialog, TraceStartBox::kPlaceId, "16");
  Click(&multiple_dialog, controls::kOkButtonId);
  EXPECT_EQ(multiple_dialog.result(), QDialog::Accepted);
  // Place 16, the last of the 16, is stored as 15.
  EXPECT_EQ(multiple.start_place, 15);
}

TEST_F(BasicDialogsTest, TraceMultipleWritesTheRecords) {
  model::TraceM trace;
  trace.first_record = 4;
  DlgTraceMultiple dialog(trace, {}, Services());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Trace properties of multiple project");
  EXPECT_EQ(Control<QRadioButton>(&dialog, TraceStartBox::kByPlaceId)->text(), "place");
  // first_record 4 is shown plus one, as 5; last_record -1 is shown as it is.
  EXPECT_EQ(Control<QLineEdit>(&dialog, DlgTraceMultiple::kFromId)->text(), "5");
  EXPECT_EQ(Control<QLineEdit>(&dialog, DlgTraceMultiple::kToId)->text(), "-1");
  Click(&dialog, TraceStartBox::kByPlaceId);
  Type(&dialog, TraceStartBox::kPlaceId, "6");
  Type(&dialog, DlgTraceMultiple::kFromId, "0");
  Click(&dialog, controls::kOkButtonId);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(trace.start_by_place, 1);
  EXPECT_EQ(trace.start_place, 5);
  // A typed from-record of 0 is stored as 0, not one less.
  EXPECT_EQ(trace.first_record, 0);
  EXPECT_EQ(trace.last_record, -1);
}

TEST_F(BasicDialogsTest, AlignListsMarginsAndApply) {
  model::Align align;
  const model::Align before = align;
  {
    // With true the horizontal list offers 2 choices, with false 5. The block ends this first
    // dialog before the second is built.
    DlgEditAlign dialog(align, true, Services());
    EXPECT_EQ(Control<QComboBox>(&dialog, DlgEditAlign::kHorizontalId)->count(), 2);
  }
  DlgEditAlign dialog(align, false, Services());
  dialog.show();
  auto* horizontal = Control<QComboBox>(&dialog, DlgEditAlign::kHorizontalId);
  auto* vertical = Control<QComboBox>(&dialog, DlgEditAlign::kVerticalId);
  EXPECT_EQ(horizontal->count(), 5);
  EXPECT_EQ(horizontal->currentText(), "center-left");
  EXPECT_EQ(vertical->currentText(), "middle");
  QWidget* horizontal_margin = Control(&dialog, DlgEditAlign::kHorizontalMarginId);
  QWidget* vertical_margin = Control(&dialog, DlgEditAlign::kVerticalMarginId);
  // The margins are disabled while aligned centre-left and middle, and enabled once aligned to an
  // edge such as right or bottom.
  EXPECT_FALSE(horizontal_margin->isEnabled());
  EXPECT_FALSE(vertical_margin->isEnabled());
  horizontal->setCurrentIndex(model::Align::kRight);
  EXPECT_TRUE(horizontal_margin->isEnabled());
  horizontal->setCurrentIndex(model::Align::kCenter);
  EXPECT_FALSE(horizontal_margin->isEnabled());
  vertical->setCurrentIndex(model::Align::kBottom);
  EXPECT_TRUE(vertical_margin->isEnabled());
  PressIn(dialog, DlgEditAlign::kLineGapId, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());

  // Back as it was: Apply ends as cancelled and writes nothing.
  horizontal->setCurrentIndex(model::Align::kCenterLeft);
  vertical->setCurrentIndex(model::Align::kMiddle);
  // Apply closes the dialog either way; with the values back as they were it ends Rejected.
  Click(&dialog, DlgEditAlign::kApplyId);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(align, before);

  // The same dialog is shown again, keeping its controls.
  dialog.show();
  vertical->setCurrentIndex(model::Align::kTop);
  Type(&dialog, DlgEditAlign::kVerticalMarginId, "3.25");
  Click(&dialog, DlgEditAlign::kApplyId);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(align.vertical, model::Align::kTop);
  EXPECT_EQ(align.vertical_margin, 3.25);
}

TEST_F(BasicDialogsTest, ZorderMovesTheSelectedRow) {
  model::Base project;
  model::Zorder zorder;
  DlgEditZorder dialog(zorder, project, Services());
  dialog.show();
  auto* list = Control<QTableWidget>(&dialog, DlgEditZorder::kListId);
  ASSERT_EQ(list->rowCount(), 10);
  // Each row lists an item's name, a number and its use; the default has image 1 first and the
  // label text last.
  EXPECT_EQ(list->item(0, 0)->text(), "image");
  EXPECT_EQ(list->item(0, 1)->text(), "1");
  EXPECT_EQ(list->item(9, 0)->text(), "label text");
  EXPECT_EQ(list->item(9, 2)->text(), "used");
  // The columns share the width five, two and three tenths.
  EXPECT_GT(list->columnWidth(0), list->columnWidth(2));
  EXPECT_GT(list->columnWidth(2), list->columnWidth(1));
  EXPECT_LE(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2),
            list->viewport()->width());

  // Up with no row selected shows this message.
  messages_.Expect(ZorderEditor::kNoSelection);
  Click(&dialog, DlgEditZorder::kUpId);
  list->selectRow(9);
  // Down on the last row does nothing. Any message would fail TearDown, since none is expected.
  Click(&dialog, DlgEditZorder::kDownId);  // the last row down: nothing, no message
  Click(&dialog, DlgEditZorder::kUpId);
  EXPECT_EQ(list->item(8, 0)->text(), "label text");
  // The selection follows the moved row, so the next Up moves it again.
  EXPECT_EQ(dialog.SelectedRow(), 8);
  Click(&dialog, DlgEditZorder::kUpId);
  EXPECT_EQ(list->item(7, 0)->text(), "label text");
  EXPECT_EQ(list->item(8, 0)->text(), "mark");
  // Two moves up from row 9 put the label text at 7, move the mark from 7 to 8, and move the
  // border from 8 to 9.
  EXPECT_EQ(list->item(9, 0)->text(), "border");
  EXPECT_EQ(zorder, model::Zorder());  // nothing written before OK
  Click(&dialog, controls::kOkButtonId);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // OK writes each item's row as its position.
  EXPECT_EQ(zorder.positions[model::Zorder::kItemText], 7);
  EXPECT_EQ(zorder.positions[model::Zorder::kItemBorder], 9);
}

TEST_F(BasicDialogsTest, ZorderOkWithoutAChangeIsCancelled) {
  model::Base project;
  model::Zorder zorder;
  DlgEditZorder dialog(zorder, project, Services());
  dialog.show();
  Control<QTableWidget>(&dialog, DlgEditZorder::kListId)->selectRow(2);
  Click(&dialog, DlgEditZorder::kDownId);
  // Down then Up puts row 2 back where it was, so OK finds no change and ends Rejected.
  Click(&dialog, DlgEditZorder::kUpId);
  PressIn(dialog, DlgEditZorder::kListId, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  Click(&dialog, controls::kOkButtonId);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(zorder, model::Zorder());
}

}  // namespace
}  // namespace vellumora::editors
