// The news page: the real web engine shows the page it is given, and the page answers the
// sheet as a page without a project.

#include <gtest/gtest.h>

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

TEST(NewsPage, TheAddressIsOnTheMakersServer) {
  EXPECT_EQ(SheetMainPgNews::NewsAddress().toString().toStdString(),
            "http://www.vellumora.example/software/vellumora/online/news.html");
}

TEST(NewsPage, ShowsThePageEachTimeItIsAdded) {
  TempDir dir;
  const std::string page = dir.File("news.html");
  WriteFileBytes(page,
                 "<html><head><title>Spring news</title></head><body>New sheets</body>"
                 "</html>");
  SheetMainPgNews news(QUrl::fromLocalFile(QString::fromStdString(page)));
  news.resize(news.sizeHint());
  news.show();
  QSignalSpy loaded(news.Browser(), &QWebEngineView::loadFinished);
  for (int time = 0; time < 2; ++time) {
    news.Navigate();
    ASSERT_TRUE(loaded.wait(20000)) << "the web engine never finished loading";
    EXPECT_TRUE(loaded.takeLast().at(0).toBool());
    EXPECT_EQ(news.Browser()->title().toStdString(), "Spring news");
  }
}

TEST(NewsPage, AnswersAsAPageWithoutAProject) {
  SheetMainPgNews news(QUrl(QStringLiteral("about:blank")));
  MainPage& page = news.Page();
  EXPECT_EQ(page.GetProjectPath(), "News");
  EXPECT_EQ(page.HasProject(), 0);
  EXPECT_EQ(page.IsNewsPage(), 1);
  EXPECT_EQ(page.IsModified(), 0);
  EXPECT_EQ(page.OpenRecentProject("/x.vqs"), 0);
  EXPECT_EQ(page.SaveProject(), 0);
  for (int command : {kCmdNew, kCmdOpen, kCmdSave, kCmdSaveAs, kCmdClose, kCmdImportLabels,
                      kCmdManageRecordFile}) {
    std::string path;
    EXPECT_EQ(page.DoProjectCommand(command, path), kStatusOther) << command;
    EXPECT_EQ(path, "");
  }
}

}  // namespace
}  // namespace vellumora::pages
