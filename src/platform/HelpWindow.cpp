#include "platform/HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/ModalFront.h"
#include "util/ProgramFolders.h"

namespace vellumora::platform {

// A dialog-type window, so that the window manager keeps it above the window it is tied to (the
// running modal sheet or dialog, always-on-top sheet included); it is never modal itself.
HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  setObjectName("helpWindow");
  setWindowTitle(tr("Vellumora Help"));
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("helpBrowser");
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(640, 520);
}

void HelpWindow::ShowTopic(const std::string& topic) {
  QString path = QString::fromStdString(util::HelpTopicPath(topic));
  if (QFileInfo(path).isFile()) {
    browser_->setSource(QUrl::fromLocalFile(path));
  } else {
    browser_->setHtml(tr("<h2>Help page not found</h2><p>The page <code>%1</code> is missing "
                         "from the help folder.</p>")
                          .arg(QString::fromStdString(topic).toHtmlEscaped()));
  }
  // Over the modal sheet or dialog that asked for it, taking input like they do.
  ModalFront::Present(this);
}

}  // namespace vellumora::platform
