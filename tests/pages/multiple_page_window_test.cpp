// The Multiple page's window: what it enables and shows as a project comes and goes, and its
// strip, record number box and add button driven as a user would.

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include "MultiplePageFixture.h"
#include "controls/ButtonStrip.h"
#include "controls/ControlId.h"
#include "controls/KeyEdit.h"
#include "controls/LabelRichEdit.h"
#include "pages/multiple/DlgAddRecordPos.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "support/AddressSpaceCeiling.h"
#include "support/ModalDriver.h"

namespace vellumora::pages::testing {
namespace {

using controls::FindControl;
using Window = SheetMainPgMultiple;

// Builds the real sheet on the fixture's services, sizes it to its hint and waits until it is
// exposed, so clicks and key presses reach live widgets.
class MultiplePageWindow : public MultiplePageTest {
 protected:
  MultiplePageWindow() : window_(services_) {
    window_.resize(window_.sizeHint());
    window_.show();
    // Events sent before exposure could miss the widgets.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // Reads the generic "text" property, so labels, line edits and buttons all compare as strings.
  std::string Shown(int id) {
    return FindControl<QWidget>(&window_, id)->property("text").toString().toStdString();
  }
  std::string Text() {
    // The rich edit's Text() gives line feeds, as the CR LF record shows.
    return FindControl<controls::LabelRichEdit>(&window_, Window::kIdRecordText)->Text();
  }

  Window window_;
};

TEST_F(MultiplePageWindow, ControlsFollowTheProjectAndTheRecord) {
  // Every control that needs an open project; all must be disabled before the open and enabled
  // after it.
  const int record_controls[] = {Window::kIdAddRecord,     Window::kIdSaveRecord,
                                 Window::kIdDeleteRecord,  Window::kIdClearInput,
                                 Window::kIdManageRecords, Window::kIdRecordNumber,
                                 Window::kIdRecordText,    PropertyRows::kIdPlaceButton};
  for (int id : record_controls) EXPECT_FALSE(FindControl(&window_, id)->isEnabled()) << id;
  // With no project, the resize control shows the no-project text.
  EXPECT_EQ(Shown(Window::kIdResize), Window::kNoProjectText);

  const std::string path = WriteProject("w.vqm", {"first", "second\r\nline", "third"});
  ASSERT_TRUE(window_.Logic().OpenByPath(path, true));
  for (int id : record_controls) EXPECT_TRUE(FindControl(&window_, id)->isEnabled()) << id;
  EXPECT_EQ(Shown(Window::kIdRecordNumber), "1");
  EXPECT_EQ(Shown(Window::kIdRecordCount), "3");
  EXPECT_EQ(Text(), "first");
  controls::ButtonStrip* strip = window_.Strip();
  // On the first of three records the backward buttons are off and the forward ones on.
  EXPECT_FALSE(strip->IsButtonEnabled(MultipleProjectPage::kCmdPrevious));
  EXPECT_TRUE(strip->IsButtonEnabled(MultipleProjectPage::kCmdLast));

  // A real click on Next; the CR LF record shows with a bare line feed.
  QTest::mouseClick(strip->Button(MultipleProjectPage::kCmdNext), Qt::LeftButton);
  EXPECT_EQ(Text(), "second\nline");
  EXPECT_EQ(Shown(Window::kIdRecordNumber), "2");

  auto* number = FindControl<controls::KeyEdit>(&window_, Window::kIdRecordNumber);
  number->setText("3");
  // Return in the number box commits "3", the last record.
  QTest::keyClick(number, Qt::Key_Return);
  EXPECT_EQ(Text(), "third");
  // On the last record, forward by ten is disabled.
  EXPECT_FALSE(strip->IsButtonEnabled(MultipleProjectPage::kCmdForward10));

  // Add: the position dialog offers what differs for the last record, and "to First" is taken.
  bool after_offered = true;
  // Acts on the modal position dialog when it opens: notes whether After is enabled, then clicks
  // First.
  vellumora::testing::ModalDriver position([&](QWidget* modal) {
    after_offered = FindControl<QPushButton>(modal, DlgAddRecordPos::kIdAfter)->isEnabled();
    QTest::mouseClick(FindControl<QPushButton>(modal, DlgAddRecordPos::kIdFirst), Qt::LeftButton);
  });
  // The add button opens the dialog modally; the driver answers it while the click is still
  // running.
  QTest::mouseClick(FindControl<QAbstractButton>(&window_, Window::kIdAddRecord), Qt::LeftButton);
  ASSERT_TRUE(position.Appeared());
  EXPECT_FALSE(after_offered);
  const model::RecordArray& records = window_.Logic().Project().records;
  // The editor's "third" went to the front; the other records keep their bytes, CR LF included.
  EXPECT_EQ(std::vector<std::string>(records.begin(), records.end()),
            (std::vector<std::string>{"third", "first", "second\r\nline", "third"}));
  EXPECT_EQ(Shown(Window::kIdRecordNumber), "1");
  EXPECT_EQ(Shown(Window::kIdRecordCount), "4");

  // Closing asks to save; after No, the number and count boxes are empty and Add is disabled.
  messages_.Expect(MultipleProjectPage::kSaveQuestion, util::MessageResult::No);
  window_.Logic().CloseProject();
  EXPECT_EQ(Shown(Window::kIdRecordNumber), "");
  EXPECT_EQ(Shown(Window::kIdRecordCount), "");
  EXPECT_FALSE(FindControl(&window_, Window::kIdAddRecord)->isEnabled());
}

// The record manager works on copies of the record list (the page's and the manager's own):
// with memory for one more copy only, it does not open. The page says so and keeps its project,
// its records and the edit just taken into the shown record.
TEST_F(MultiplePageWindow, ManageRecordsWithoutTheMemoryKeepsTheProject) {
  // 800 records of 100000 bytes make 80,000,000 bytes of record data; record 0 is short, so the
  // edit is easy to check.
  std::vector<std::string> records(800, std::string(100000, 'r'));  // 80 MB
  records[0] = "first";
  const std::string path = WriteProject("large.vqm", records);
  ASSERT_TRUE(window_.Logic().OpenByPath(path, true));
  auto* editor = FindControl<controls::LabelRichEdit>(&window_, Window::kIdRecordText);
  editor->setFocus();
  editor->moveCursor(QTextCursor::End);
  // Typing at the end makes the editor differ from the stored record.
  QTest::keyClicks(editor, " edited");
  ASSERT_EQ(Text(), "first edited");

  bool manager_opened = false;
  // Should the manager open, the driver notes it and closes it, so a failure cannot leave a modal
  // window hanging.
  vellumora::testing::ModalDriver manager(
      [&](QWidget* modal) {
        manager_opened = true;
        modal->close();
      },
      1000);
  // Expected order: the save question for the edit, then the no-memory message.
  messages_.Expect(MultipleProjectPage::kSaveRecordQuestion, util::MessageResult::Yes);
  messages_.Expect(MultipleProjectPage::kNoMemoryToManageRecords);
  {
    // The ceiling holds only inside this block, for the click; 120 << 20 is 125,829,120 bytes.
    vellumora::testing::ScopedAddressSpaceCeiling ceiling(int64_t{120} << 20);
    QTest::mouseClick(FindControl<QAbstractButton>(&window_, Window::kIdManageRecords),
                      Qt::LeftButton);
  }
  // Waits 1100 ms, longer than the 1000 given to the driver, so a late manager window would still
  // be seen.
  QTest::qWait(1100);
  EXPECT_FALSE(manager_opened);
  const model::BaseMultiple& project = window_.Logic().Project();
  ASSERT_EQ(project.records.Count(), 800);
  // Yes stored the edit into record 0 before the manager was refused, and the refusal does not
  // undo it.
  EXPECT_EQ(project.records[0], "first edited");
  EXPECT_EQ(project.records[799], records[799]);
  EXPECT_EQ(project.current_record, 0);
  EXPECT_EQ(project.path, path);
  // The stored edit is not on disk yet, so the page stays modified.
  EXPECT_EQ(window_.Logic().IsModified(), 1);
  EXPECT_EQ(Text(), "first edited");
  messages_.Expect(MultipleProjectPage::kSaveQuestion, util::MessageResult::No);
  // No on close leaves the large file unwritten.
  window_.Logic().CloseProject();
}

}  // namespace
}  // namespace vellumora::pages::testing
