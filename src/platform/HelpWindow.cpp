#include "platform/HelpWindow.h"

#include <QByteArray>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/LocalPaths.h"
#include "platform/ModalFront.h"
#include "util/ProgramFolders.h"
#include "util/Win32File.h"

namespace vellumora::platform {
namespace {

// Far above any help page (the largest is a few kilobytes).
constexpr int64_t kMostHelpPageBytes = 16 << 20;

// Reads the help pages by their bytes: the program's folder may have a name that is not UTF-8,
// which a file URL, being text, cannot carry. The pages keep the file URLs of the folder's shown
// name, so that links between them resolve as always; each is read from the folder's own name.
class HelpBrowser final : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  QVariant loadResource(int type, const QUrl& name) override {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    const std::string folder = util::HelpDirectory();
    const QString shown = PathText(folder) + u'/';
    const QString file = url.toLocalFile();
    if (!url.isLocalFile() || !file.startsWith(shown))
      return QTextBrowser::loadResource(type, name);
    std::vector<uint8_t> bytes;
    if (!util::ReadWholeFile(folder + "/" + PathBytes(file.mid(shown.size())), kMostHelpPageBytes,
                             &bytes)) {
      return QVariant();
    }
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
  }
};

}  // namespace

// A dialog-type window, so that the window manager keeps it above the window it is tied to (the
// running modal sheet or dialog, always-on-top sheet included); it is never modal itself.
HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  setObjectName("helpWindow");
  setWindowTitle(tr("Vellumora Help"));
  browser_ = new HelpBrowser(this);
  browser_->setObjectName("helpBrowser");
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(640, 520);
}

void HelpWindow::ShowTopic(const std::string& topic) {
  const std::string path = util::HelpTopicPath(topic);
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    browser_->setSource(QUrl::fromLocalFile(PathText(path)));
  } else {
    browser_->setHtml(tr("<h2>Help page not found</h2><p>The page <code>%1</code> is missing "
                         "from the help folder.</p>")
                          .arg(QString::fromStdString(topic).toHtmlEscaped()));
  }
  // Over the modal sheet or dialog that asked for it, taking input like they do.
  ModalFront::Present(this);
}

}  // namespace vellumora::platform
