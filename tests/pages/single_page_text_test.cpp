// The Single page's label text through its real editor: projects made by the Windows program
// open unmodified, close without a question and save byte for byte.

#include <QTest>

#include "SingleWindowFixture.h"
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

}  // namespace
}  // namespace vellumora::pages::testing
