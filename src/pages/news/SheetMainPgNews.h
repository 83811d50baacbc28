#pragma once

#include <QUrl>

#include "pages/PageWidget.h"

class QLabel;
class QVBoxLayout;
class QWebEngineView;

namespace vellumora::pages {

// The "News" tab: the maker's news page in an embedded web view. It holds no project, so the
// sheet greys the project commands while it is active. The web engine is started only when the
// page is first shown (it costs more than the rest of the start-up together), and never for a
// remote page while the program runs as root, where the engine cannot sandbox its renderers:
// the page then says why and shows the address instead.
class SheetMainPgNews : public PageWidget, public MainPage {
  Q_OBJECT

 public:
  static constexpr int kIdBrowser = 1149;
  static constexpr int kIdRefusal = 1150;

  // The news address on the maker's server.
  static QUrl NewsAddress();
  // Why the web engine may not show the address in this process; empty when it may. As root the
  // engine runs only without its sandbox, which the program never switches off itself: only a
  // local page, and only when the environment already switched the sandbox off.
  static QString RefusalFor(const QUrl& address, bool as_root, bool sandbox_disabled);

  // address: what Navigate shows (tests give a page of their own).
  explicit SheetMainPgNews(QUrl address = NewsAddress(), QWidget* parent = nullptr);

  // Loads the news address; the sheet calls it each time it adds the page. Before the page is
  // first shown the load waits for it.
  void Navigate();
  // The web view, once the page has been shown (null before, and when the engine is refused).
  QWebEngineView* Browser() const { return browser_; }
  // The text shown instead of the web view (null while none is).
  QLabel* Refusal() const { return refusal_; }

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

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The web view or, when refused, the text that says why; made once.
  void MakeView();

  QUrl address_;
  QVBoxLayout* layout_ = nullptr;
  QWebEngineView* browser_ = nullptr;
  QLabel* refusal_ = nullptr;
  bool load_pending_ = false;
};

}  // namespace vellumora::pages
