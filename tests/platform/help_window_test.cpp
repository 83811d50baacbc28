/*
 * Checks the help window, which shows a topic's HTML page from the program folder's help pages in
 * a text browser. SetUp points the program folder at the build's folder, and TearDown clears that
 * again so later tests see the default. Topics are asked for by path relative to help/htm, and the
 * tests read the browser's source and plain text.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/HelpWindow.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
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

  // A second topic is shown in the same window, not a new one.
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

// A program folder whose name is not UTF-8 (Latin-1 here): its pages show, and their links lead
// on to the next page.
TEST_F(HelpWindowTest, PagesShowFromAFolderWhoseNameIsNotUtf8) {
  testing::TempDir dir;
  // The bytes above 0x7F make this name invalid UTF-8. A symlink to the real program folder keeps
  // the pages the same.
  const std::filesystem::path folder = dir.path() / "Programme \xe9t\xe9";
  std::filesystem::create_directory_symlink(testing::ProgramDir(), folder);
  util::SetModuleDirectoryForTesting(folder.string());
  HelpWindow window;
  window.ShowTopic("options/general.htm");
  EXPECT_TRUE(window.Browser()->toPlainText().contains("General options"))
      << window.Browser()->toPlainText().toStdString();
  // A relative link is resolved against the current page, so it reaches index.htm one folder up.
  window.Browser()->setSource(QUrl("../index.htm"));
  EXPECT_TRUE(window.Browser()->toPlainText().contains("Vellumora designs labels"))
      << window.Browser()->toPlainText().toStdString();
}

// Every page shipped in the program folder links only to pages that exist there.
TEST_F(HelpWindowTest, ShippedPagesHaveNoBrokenLinks) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(util::HelpDirectory()) / "htm";
  ASSERT_TRUE(fs::is_regular_file(root / "index.htm"));
  int pages = 0;
  // Captures each href's path without any #fragment. Hrefs holding a colon do not match, so links
  // with a scheme are not checked.
  QRegularExpression href("href=\"([^\"#:]+)(#[^\"]*)?\"");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".htm") continue;
    ++pages;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    auto matches = href.globalMatch(QString::fromStdString(text.str()));
    while (matches.hasNext()) {
      // Each target is resolved against the folder of the page that links to it.
      fs::path target = entry.path().parent_path() / matches.next().captured(1).toStdString();
      EXPECT_TRUE(fs::is_regular_file(target)) << entry.path() << " links to " << target;
    }
  }
  // Needing at least three pages keeps the test from passing on an empty or wrong folder.
  EXPECT_GE(pages, 3);
}

}  // namespace
}  // namespace vellumora::platform
