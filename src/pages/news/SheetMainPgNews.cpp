/*
 * Holds the News tab. At construction it has only an empty layout. On the first show it gets
 * either a web view or a label that explains the refusal, chosen by RefusalFor from the effective
 * user id and the sandbox environment variable. Navigate may run before that, in which case it
 * only records a pending load, which showEvent carries out once the web view exists.
 */
#include "pages/news/SheetMainPgNews.h"

#include <unistd.h>

#include <QLabel>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdlib>

#include "controls/ControlId.h"
#include "controls/HideButton.h"
#include "pages/MakerWeb.h"

namespace vellumora::pages {
namespace {

// The news page's own script messages are of no use on the user's terminal.
class QuietWebPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                const QString&) override {}
};

// Local addresses are files, about: pages and data: URLs. As root, only these may load, and only
// when the sandbox is already off.
bool IsLocal(const QUrl& address) {
  return address.isLocalFile() || address.scheme() == QLatin1String("about") ||
         address.scheme() == QLatin1String("data");
}

}  // namespace

QUrl SheetMainPgNews::NewsAddress() {
  return QUrl(QStringLiteral("http://%1%2")
                  .arg(QString::fromLatin1(kMakerWebHost), QString::fromLatin1(kNewsPath)));
}

QString SheetMainPgNews::RefusalFor(const QUrl& address, bool as_root, bool sandbox_disabled) {
  // Refuses only as root, and then unless the sandbox is already off and the address is local. For
  // example, root with a remote http address gets the message.
  if (!as_root || (sandbox_disabled && IsLocal(address))) return QString();
  return QStringLiteral(
             "The news are not shown while Vellumora runs as root: the web browser cannot "
             "protect your system there.\nRun Vellumora as an ordinary user to read them here, "
             "or open this address in your web browser:\n\n%1")
      .arg(address.toString());
}

SheetMainPgNews::SheetMainPgNews(QUrl address, QWidget* parent)
    : PageWidget(parent), address_(std::move(address)) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(4, 4, 4, 4);
  auto* hide = new controls::HideButton(this);
  hide->setGeometry(0, 0, 4, 4);
}

void SheetMainPgNews::Navigate() {
  if (browser_ != nullptr) {
    browser_->load(address_);
  } else {
    load_pending_ = true;
  }
}

void SheetMainPgNews::showEvent(QShowEvent* event) {
  PageWidget::showEvent(event);
  // Runs once: after either widget exists, later shows do nothing, so a refused page is never
  // tried again.
  if (browser_ != nullptr || refusal_ != nullptr) return;
  MakeView();
  if (browser_ != nullptr && load_pending_) browser_->load(address_);
  // The pending flag is dropped even when the engine is refused, so no load waits for a view that
  // will not be made.
  load_pending_ = false;
}

void SheetMainPgNews::MakeView() {
  QString refused =
      RefusalFor(address_, geteuid() == 0, std::getenv("QTWEBENGINE_DISABLE_SANDBOX") != nullptr);
  if (!refused.isEmpty()) {
    refusal_ = new QLabel(refused, this);
    controls::SetControlId(refusal_, kIdRefusal);
    refusal_->setWordWrap(true);
    refusal_->setAlignment(Qt::AlignCenter);
    refusal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout_->addWidget(refusal_);
    refusal_->show();  // the page is being shown already
    return;
  }
  browser_ = new QWebEngineView(this);
  // The quiet page has the view as its parent and is deleted with it.
  browser_->setPage(new QuietWebPage(browser_));
  controls::SetControlId(browser_, kIdBrowser);
  layout_->addWidget(browser_);
  browser_->show();
}

}  // namespace vellumora::pages
