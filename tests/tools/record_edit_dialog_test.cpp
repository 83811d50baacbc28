// "Edit the record" and "Add a new record" as the user drives them: OK on an untouched record
// gives back the record's own bytes (non-breaking spaces, line and paragraph separators, lone
// carriage returns and Windows-1252 letters included), an edit gives UTF-8 with line feeds, and
// OK refuses a text no record file may hold. Then the same through the manager's window in both
// modes.

#include <QPushButton>
#include <QTest>

#include "RecordManagerWindowFixture.h"
#include "controls/BaseDialog.h"
#include "controls/LabelRichEdit.h"
#include "model/TextLimits.h"
#include "support/ModalDriver.h"
#include "tools/record_manager/DlgAddRecord.h"
#include "tools/record_manager/DlgEditRecord.h"

namespace vellumora::tools {
namespace {

using vellumora::testing::ModalDriver;

// A record with every character a plain-text round trip would rewrite.
const std::string kAwkward =
    "No\xC2\xA0"
    "break\xE2\x80\xA8"
    "line sep\xE2\x80\xA9"
    "para sep\rlone CR\r\nCR LF\tCaf\xE9";
// kAwkward after the user typed "!" at its end.
const std::string kAwkwardEdited =
    "No\xC2\xA0"
    "break\nline sep\npara sep\nlone CR\nCR LF\tCaf\xC3\xA9!";

controls::LabelRichEdit* Editor(QWidget* dialog, int id) {
  return controls::FindControl<controls::LabelRichEdit>(dialog, id);
}

void ClickOk(QWidget* dialog) {
  controls::FindControl<QPushButton>(dialog, controls::kOkButtonId)->click();
}

void TypeAtEnd(controls::LabelRichEdit* editor, const QString& text) {
  editor->moveCursor(QTextCursor::End);
  QTest::keyClicks(editor, text);
}

// A text of that many bytes, in lines of 64.
QString TextOfBytes(int bytes) {
  std::string text;
  for (int i = 0; i < bytes / 64; ++i) text += std::string(63, 'x') + "\n";
  text += std::string(static_cast<size_t>(bytes % 64), 'y');
  return QString::fromLatin1(text);
}

TEST(RecordEditDialog, OkOnAnUntouchedRecordGivesItsOwnBytes) {
  const std::string records[] = {kAwkward,       "\xC2\xA0", "a\rb",
                                 "\xE2\x80\xA8", "x\r\n",    "Caf\xE9 \xA0"};
  for (const std::string& bytes : records) {
    DlgEditRecord dialog(bytes, {});
    ClickOk(&dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result(), bytes);
  }
}

TEST(RecordEditDialog, AnEditedRecordBecomesUtf8WithLineFeeds) {
  DlgEditRecord dialog(kAwkward, {});
  TypeAtEnd(Editor(&dialog, DlgEditRecord::kIdText), "!");
  ClickOk(&dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Result(), kAwkwardEdited);
}

// OK refuses an empty text and one longer than a record may be, and the dialog stays open; the
// longest record is taken.
TEST(RecordEditDialog, OkRefusesTextsNoRecordFileHolds) {
  struct Case {
    QString text;
    const char* edit_refusal;  // null: accepted
    const char* add_refusal;
  };
  const Case cases[] = {
      {QString(), RecordTextEdit::kNoText, AddRecordRules::kNoText},
      {TextOfBytes(model::kMaxTextBytes + 1), kRecordTooLong, kRecordTooLong},
      {TextOfBytes(model::kMaxTextBytes), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    platform::ScriptedMessageBoxService messages;
    if (c.edit_refusal != nullptr) messages.Expect(c.edit_refusal);
    if (c.add_refusal != nullptr) messages.Expect(c.add_refusal);
    const QDialog::DialogCode ending = c.edit_refusal ? QDialog::Rejected : QDialog::Accepted;

    DlgEditRecord edit("old", {&messages, nullptr, nullptr});
    Editor(&edit, DlgEditRecord::kIdText)->selectAll();
    Editor(&edit, DlgEditRecord::kIdText)->insertPlainText(c.text);
    ClickOk(&edit);
    EXPECT_EQ(edit.result(), ending);
    EXPECT_EQ(edit.Result(), c.text.toStdString());

    DlgAddRecord add(AddRecordRules(0, -1, 0), {&messages, nullptr, nullptr});
    Editor(&add, DlgAddRecord::kIdText)->insertPlainText(c.text);
    ClickOk(&add);
    EXPECT_EQ(add.result(), ending);
    EXPECT_EQ(add.Result().text, c.text.toStdString());
    std::string why;
    EXPECT_TRUE(messages.Done(&why)) << why;
  }
}

using RecordManagerEdits = RecordManagerWindowTest;

// "Edit the record" run from the manager's window, with OK pressed in the real dialog.
TEST_F(RecordManagerEdits, OkWithNothingTypedLeavesTheRecordAndTheListUnchanged) {
  for (ManagerMode mode : {ManagerMode::kProject, ManagerMode::kFile}) {
    for (bool type : {false, true}) {
      SCOPED_TRACE(::testing::Message() << ModeName(mode) << (type ? ", typed" : ", untouched"));
      DlgMngRecord dialog(Services());
      Start(dialog, mode, {"first", kAwkward});
      dialog.SelectRows({1}, 1);
      ModalDriver driver([type](QWidget* modal) {
        if (type) TypeAtEnd(Editor(modal, DlgEditRecord::kIdText), "!");
        ClickOk(modal);
      });
      dialog.Manager().RunCommand(RecordManager::kCmdEdit);
      ASSERT_TRUE(driver.Appeared());
      EXPECT_EQ(List(dialog), (RecordTexts{"first", type ? kAwkwardEdited : kAwkward}));
      EXPECT_EQ(dialog.Manager().IsModified(), type);
    }
  }
}

}  // namespace
}  // namespace vellumora::tools
