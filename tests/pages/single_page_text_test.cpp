// The Single page's label text through its real editor: projects made by the Windows program
// open unmodified, close without a question and save byte for byte.

#include <QTest>

#include "SingleWindowFixture.h"
#include "controls/StoredText.h"
#include "model/TextLimits.h"
#include "support/BmpFixture.h"

namespace vellumora::pages::testing {
namespace {

using vellumora::testing::ReadFileBytes;

class SinglePageText : public SingleWindowTest {
 protected:
  // A project file holding the text, as the Windows program would have saved it.
  std::string ProjectWithText(const std::string& name, const std::string& text) {
    model::BaseSingle project;
    project.text = text;
    const std::string path = File(name);
    EXPECT_TRUE(project.SaveAs(path));
    return path;
  }
};

TEST_F(SinglePageText, OldTextsOpenUnmodifiedAndSaveByteForByte) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"CR LF line ends", "From:\r\nAcme Ltd\r\n1 High Street\r\n"},
      {"Windows-1252",
       "M\xFCller & S\xF6hne\r\nStra\xDF"
       "e 5"},
      {"non-breaking spaces",
       "Box\xA0"
       "12\r\n10\xC2\xA0kg"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = ProjectWithText("old" + std::to_string(n++) + ".vqs", c.text);
    const std::string stored = ReadFileBytes(path);
    ASSERT_TRUE(Logic().OpenByPath(path, true));
    EXPECT_EQ(Logic().IsModified(), 0);
    ASSERT_EQ(Logic().SaveProject(), 1);
    EXPECT_EQ(ReadFileBytes(path), stored);
    // Closing asks nothing (the scripted message box fails on any question).
    std::string given;
    Logic().DoProjectCommand(kCmdClose, given);
  }
}

TEST_F(SinglePageText, OnlyAnEditChangesTheStoredText) {
  const std::string path = ProjectWithText("edited.vqs", "M\xFCller\r\nline");
  ASSERT_TRUE(Logic().OpenByPath(path, true));
  Editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(Editor(), "s");
  EXPECT_EQ(Logic().IsModified(), 1);
  ASSERT_EQ(Logic().SaveProject(), 1);
  EXPECT_EQ(ReadProject(path).text, "M\xC3\xBCller\nlines");
  EXPECT_EQ(Logic().IsModified(), 0);
}

// Whole lines of the given line end, each with a byte of Windows-1252 when asked, then "x" to
// exactly length.
std::string LinesOf(size_t length, const std::string& line_end, bool windows_1252) {
  std::string text;
  for (int n = 0;; ++n) {
    const std::string line =
        "Line " + std::to_string(n) + (windows_1252 ? " M\xFC" : " Mu") + "ller" + line_end;
    if (text.size() + line.size() > length) break;
    text += line;
  }
  text.resize(length, 'x');
  return text;
}

TEST_F(SinglePageText, TheEditorShowsATextOfTheCapWholeAndOneByteMoreIsNotSaved) {
  const std::string whole = LinesOf(model::kMaxTextBytes, "\r\n", true);
  const std::string path = ProjectWithText("cap.vqs", whole);
  const std::string stored = ReadFileBytes(path);
  ASSERT_TRUE(Logic().OpenByPath(path, true));
  EXPECT_TRUE(Editor()->ShownText() == controls::StoredText::Show(whole));
  EXPECT_TRUE(Editor()->Text() == whole);
  EXPECT_EQ(Logic().IsModified(), 0);
  ASSERT_EQ(Logic().SaveProject(), 1);
  EXPECT_TRUE(ReadFileBytes(path) == stored);

  // A byte typed beyond the cap: the save fails as any failed save, the typed text stays.
  const std::string plain = LinesOf(model::kMaxTextBytes, "\n", false);
  const std::string plain_path = ProjectWithText("plain.vqs", plain);
  const std::string plain_stored = ReadFileBytes(plain_path);
  ASSERT_TRUE(Logic().OpenByPath(plain_path, true));
  Editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(Editor(), "y");
  messages_.Expect("Can not save the file");
  EXPECT_EQ(Logic().SaveProject(), 0);
  EXPECT_TRUE(ReadFileBytes(plain_path) == plain_stored);
  EXPECT_EQ(Logic().IsModified(), 1);
  EXPECT_TRUE(Editor()->Text() == plain + "y");
  // Taken back, it saves.
  QTest::keyClick(Editor(), Qt::Key_Backspace);
  ASSERT_EQ(Logic().SaveProject(), 1);
  EXPECT_TRUE(ReadFileBytes(plain_path) == plain_stored);
  EXPECT_EQ(Logic().IsModified(), 0);
}

}  // namespace
}  // namespace vellumora::pages::testing
