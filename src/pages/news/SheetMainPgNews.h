#pragma once

#include <QUrl>

#include "pages/PageWidget.h"

class QWebEngineView;

namespace vellumora::pages {

// The "News" tab: the maker's news page in an embedded web view. It holds no project, so the
// sheet greys the project commands while it is active.
class SheetMainPgNews : public PageWidget, public MainPage {
  Q_OBJECT

 public:
  static constexpr int kIdBrowser = 1149;

  // The news address on the maker's server.
  static QUrl NewsAddress();

  // address: what Navigate shows (tests give a page of their own).
  explicit SheetMainPgNews(QUrl address = NewsAddress(), QWidget* parent = nullptr);

  // Loads the news address; the sheet calls it each time it adds the page.
  void Navigate();
  QWebEngineView* Browser() const { return browser_; }

  // PageWidget
  MainPage& Page() override { return *this; }
  QString TabCaption() const override { return QStringLiteral("News"); }

  // MainPage: fixed answers.
  std::string GetProjectPath() const override { return "News"; }
  int HasProject() const override { return 0; }
  int IsNewsPage() const override { return 1; }
  int PrintProject(const render::PaperSetup&, int) override { return 0; }
  int ShowCloseUp(const render::PaperSetup&) override { return 0; }
  int DoProjectCommand(int, std::string&) override { return -1; }
  int OpenRecentProject(const std::string&) override { return 0; }
  int IsModified() const override { return 0; }
  void ReloadImage(const model::Image&) override {}
  int SaveProject() override { return 0; }

  QSize sizeHint() const override { return QSize(600, 410); }

 private:
  QUrl address_;
  QWebEngineView* browser_ = nullptr;
};

}  // namespace vellumora::pages
