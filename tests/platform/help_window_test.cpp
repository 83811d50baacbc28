#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/HelpWindow.h"
#include "support/ChildProcess.h"
#include "util/ProgramFolders.h"

namespace vellumora::platform {
namespace {

class HelpWindowTest : public ::testing::Test {
 protected:
  // The build's program folder, where the help pages are copied.
  void SetUp() override { util::SetModuleDirectoryForTesting(testing::ProgramDir()); }
  void TearDown() override { util::SetModuleDirectoryForTesting(""); }
};

TEST_F(HelpWindowTest, ShowsTheTopicPageInOneWindow) {
  HelpWindow window;
  window.ShowTopic("options/general.htm");
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Browser()->source().toLocalFile().endsWith("/help/htm/options/general.htm"));
  EXPECT_TRUE(window.Browser()->toPlainText().contains("General options"));

  window.ShowTopic("property/basic/align.htm");
  EXPECT_TRUE(window.Browser()->toPlainText().contains("Alignment"));
  EXPECT_TRUE(window.Browser()->openLinks());  // links between pages stay in the window
}

TEST_F(HelpWindowTest, MissingPageIsSaidInTheWindow) {
  HelpWindow window;
  window.ShowTopic("no/such/page.htm");
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Browser()->toPlainText().contains("no/such/page.htm"));
  EXPECT_TRUE(window.Browser()->toPlainText().contains("not found"));
}

// Every page shipped in the program folder links only to pages that exist there.
TEST_F(HelpWindowTest, ShippedPagesHaveNoBrokenLinks) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(util::HelpDirectory()) / "htm";
  ASSERT_TRUE(fs::is_regular_file(root / "index.htm"));
  int pages = 0;
  QRegularExpression href("href=\"([^\"#:]+)(#[^\"]*)?\"");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".htm") continue;
    ++pages;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    auto matches = href.globalMatch(QString::fromStdString(text.str()));
    while (matches.hasNext()) {
      fs::path target = entry.path().parent_path() / matches.next().captured(1).toStdString();
      EXPECT_TRUE(fs::is_regular_file(target)) << entry.path() << " links to " << target;
    }
  }
  EXPECT_GE(pages, 3);
}

}  // namespace
}  // namespace vellumora::platform
