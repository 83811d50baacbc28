// The news page: the real web engine shows the page it is given, and the page answers the
// sheet as a page without a project.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include "pages/MenuCommands.h"
#include "pages/news/SheetMainPgNews.h"
#include "support/TempDir.h"

namespace vellumora::pages {
namespace {

using vellumora::testing::TempDir;
using vellumora::testing::WriteFileBytes;

// NewsAddress is checked in its full string form.
TEST(NewsPage, TheAddressIsOnTheMakersServer) {
  EXPECT_EQ(SheetMainPgNews::NewsAddress().toString().toStdString(),
            "http://www.vellumora.example/software/vellumora/online/news.html");
}

// Writes a local page whose title is checked after each load.
TEST(NewsPage, ShowsThePageEachTimeItIsAdded) {
  TempDir dir;
  const std::string page = dir.File("news.html");
  WriteFileBytes(page,
                 "<html><head><title>Spring news</title></head><body>New sheets</body>"
                 "</html>");
  // The sheet is given a local file URL in place of its default address.
  SheetMainPgNews news(QUrl::fromLocalFile(QString::fromStdString(page)));
  news.resize(news.sizeHint());
  news.show();
  // The spy is made after show(), because Browser() exists only once the page has been shown, as
  // the next test checks.
  QSignalSpy loaded(news.Browser(), &QWebEngineView::loadFinished);
  // Navigate runs twice; each call must load again and signal a successful finish.
  for (int time = 0; time < 2; ++time) {
    news.Navigate();
    ASSERT_TRUE(loaded.wait(20000)) << "the web engine never finished loading";
    // takeLast removes the signal just received, so the next wait needs a new one; argument 0 is
    // the load's success flag.
    EXPECT_TRUE(loaded.takeLast().at(0).toBool());
    EXPECT_EQ(news.Browser()->title().toStdString(), "Spring news");
  }
}

TEST(NewsPage, TheWebEngineStartsWhenThePageIsFirstShown) {
  // about:blank keeps the test off the network.
  SheetMainPgNews news(QUrl(QStringLiteral("about:blank")));
  // Before the first show, Navigate only notes the load; no web view exists yet.
  news.Navigate();
  EXPECT_EQ(news.Browser(), nullptr);  // not at start-up
  news.resize(news.sizeHint());
  news.show();
  ASSERT_NE(news.Browser(), nullptr);
  // The load asked for before is carried out now.
  QSignalSpy loaded(news.Browser(), &QWebEngineView::loadFinished);
  // The noted load runs after show, with no second Navigate.
  ASSERT_TRUE(loaded.wait(20000));
  EXPECT_EQ(news.Browser()->url(), QUrl(QStringLiteral("about:blank")));
}

TEST(NewsPage, AsRootOnlyALocalPageWithTheSandboxOffIsShown) {
  struct Case {
    const char* address;
    bool as_root;
    bool sandbox_disabled;
    bool refused;
  };
  // Not as root, a remote page loads; as root, http and https are refused even with the sandbox
  // off; a local file as root loads only with the sandbox disabled, as does about:blank.
  const Case cases[] = {
      {"http://www.vellumora.example/news.html", false, false, false},
      {"http://www.vellumora.example/news.html", true, false, true},
      {"http://www.vellumora.example/news.html", true, true, true},  // never remote as root
      {"https://www.vellumora.example/news.html", true, true, true},
      {"file:///tmp/news.html", true, true, false},
      {"file:///tmp/news.html", true, false, true},  // the engine would refuse to start
      {"about:blank", true, true, false},
  };
  for (const Case& c : cases) {
    QString why =
        SheetMainPgNews::RefusalFor(QUrl(QString::fromLatin1(c.address)), c.as_root,
                                    c.sandbox_disabled);
    // An empty reason means allowed; every refusal must name the address.
    EXPECT_EQ(!why.isEmpty(), c.refused) << c.address << " " << c.as_root;
    if (c.refused) EXPECT_TRUE(why.contains(QString::fromLatin1(c.address))) << c.address;
  }
}

// Everything written to the standard error while the object lives, read back at the end.
class CapturedStderr {
 public:
  // Flushes stderr, keeps a duplicate of descriptor 2 in saved_, then points descriptor 2 at the
  // truncated file; closing fd is fine because descriptor 2 now holds the file.
  explicit CapturedStderr(const std::string& file) : file_(file) {
    fflush(stderr);
    saved_ = dup(2);
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    close(fd);
  }
  // Flushes, puts the original descriptor 2 back and closes the duplicate before reading, so the
  // read sees all that was written.
  std::string Finish() {
    fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    return vellumora::testing::ReadFileBytes(file_);
  }

 private:
  std::string file_;
  // -1 until the constructor stores the duplicate.
  int saved_ = -1;
};

TEST(NewsPage, ThePagesConsoleStaysOffTheTerminal) {
  TempDir dir;
  const std::string page = dir.File("news.html");
  WriteFileBytes(page,
                 "<html><head><title>Loud</title><script>console.log('console-marker-1');"
                 "console.error('console-marker-2');</script></head><body>News</body></html>");
  SheetMainPgNews news(QUrl::fromLocalFile(QString::fromStdString(page)));
  news.resize(news.sizeHint());
  // Capture begins before show(), so the engine's start-up output is included.
  CapturedStderr captured(dir.File("stderr.txt"));
  news.show();
  ASSERT_NE(news.Browser(), nullptr);
  QSignalSpy loaded(news.Browser(), &QWebEngineView::loadFinished);
  news.Navigate();
  // The result is kept and not asserted yet, so Finish restores stderr before any ASSERT can
  // return.
  bool finished = loaded.wait(20000);
  // 200 ms more for console output that arrives after the load signal.
  QTest::qWait(200);
  std::string written = captured.Finish();
  ASSERT_TRUE(finished);
  // Neither marker reaches stderr; written is printed on failure.
  EXPECT_EQ(written.find("console-marker"), std::string::npos) << written;
}

TEST(NewsPage, AnswersAsAPageWithoutAProject) {
  SheetMainPgNews news(QUrl(QStringLiteral("about:blank")));
  // The news sheet's page answers the project interface with fixed values.
  MainPage& page = news.Page();
  EXPECT_EQ(page.GetProjectPath(), "News");
  EXPECT_EQ(page.HasProject(), 0);
  EXPECT_EQ(page.IsNewsPage(), 1);
  EXPECT_EQ(page.IsModified(), 0);
  EXPECT_EQ(page.OpenRecentProject("/x.vqs"), 0);
  EXPECT_EQ(page.SaveProject(), 0);
  // Every project command answers kStatusOther and leaves path empty.
  for (int command : {kCmdNew, kCmdOpen, kCmdSave, kCmdSaveAs, kCmdClose, kCmdImportLabels,
                      kCmdManageRecordFile}) {
    std::string path;
    EXPECT_EQ(page.DoProjectCommand(command, path), kStatusOther) << command;
    EXPECT_EQ(path, "");
  }
}

}  // namespace
}  // namespace vellumora::pages
