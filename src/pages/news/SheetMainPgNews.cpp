#include "pages/news/SheetMainPgNews.h"

#include <unistd.h>

#include <QVBoxLayout>
#include <QWebEngineView>
#include <cstdlib>

#include "controls/ControlId.h"
#include "controls/HideButton.h"
#include "pages/MakerWeb.h"

namespace vellumora::pages {
namespace {

// The web engine's sandbox refuses to start as root; the rest of the program runs either way.
void AllowWebEngineAsRoot() {
  if (geteuid() == 0 && std::getenv("QTWEBENGINE_DISABLE_SANDBOX") == nullptr) {
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  }
}

}  // namespace

QUrl SheetMainPgNews::NewsAddress() {
  return QUrl(QStringLiteral("http://%1%2")
                  .arg(QString::fromLatin1(kMakerWebHost), QString::fromLatin1(kNewsPath)));
}

SheetMainPgNews::SheetMainPgNews(QUrl address, QWidget* parent)
    : PageWidget(parent), address_(std::move(address)) {
  AllowWebEngineAsRoot();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  browser_ = new QWebEngineView(this);
  controls::SetControlId(browser_, kIdBrowser);
  layout->addWidget(browser_);
  auto* hide = new controls::HideButton(this);
  hide->setGeometry(0, 0, 4, 4);
}

void SheetMainPgNews::Navigate() { browser_->load(address_); }

}  // namespace vellumora::pages
