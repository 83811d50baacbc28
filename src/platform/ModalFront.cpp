#include "platform/ModalFront.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace vellumora::platform {
namespace {

constexpr const char* kFollowerName = "vellumoraModalFront";

// The window of the modal widget on top of the modal chain, unless that is the window itself
// or one of its own children.
QWindow* TopModalWindowFor(QWidget* window) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == window || window->isAncestorOf(modal)) return nullptr;
  return modal->window()->windowHandle();
}

}  // namespace

ModalFront::ModalFront(QWidget* window) : QObject(window), window_(window) {
  setObjectName(QString::fromLatin1(kFollowerName));
  // A dialog that opens or closes moves the focus: the moment the top of the chain changes.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &ModalFront::Follow);
}

void ModalFront::Present(QWidget* window) {
  if (window == nullptr) return;
  auto* follower = window->findChild<ModalFront*>(QString::fromLatin1(kFollowerName),
                                                  Qt::FindDirectChildrenOnly);
  if (follower == nullptr) follower = new ModalFront(window);
  window->winId();  // the native window, to tie before it maps
  // The window system learns the tie when the window maps: a shown window tied elsewhere now is
  // mapped again.
  if (window->isVisible() && TopModalWindowFor(window) != nullptr &&
      TiedTo(window) != TopModalWindowFor(window)) {
    window->hide();
  }
  follower->Follow();
  window->show();
  follower->Follow();  // showing may have tied it to its parent again
  window->raise();
  window->activateWindow();
}

QWindow* ModalFront::TiedTo(const QWidget* window) {
  if (window == nullptr || window->windowHandle() == nullptr) return nullptr;
  return window->windowHandle()->transientParent();
}

void ModalFront::Follow() {
  if (window_ == nullptr || window_->windowHandle() == nullptr) return;
  QWindow* modal = TopModalWindowFor(window_);
  if (modal == nullptr) {
    // No modal window above: the window's own parent, as Qt made it.
    QWidget* parent = window_->parentWidget();
    modal = parent != nullptr ? parent->window()->windowHandle() : nullptr;
  }
  QWindow* own = window_->windowHandle();
  if (own->transientParent() == modal) return;
  own->setTransientParent(modal);
  disconnect(modal_hidden_);
  if (modal == nullptr) return;
  // A modal dialog that closes hands its place to the window it stood over, at once: the code
  // after its exec() may already need the window's input.
  modal_hidden_ = connect(modal, &QWindow::visibleChanged, this, [this, own, modal](bool visible) {
    if (visible || own->transientParent() != modal) return;
    disconnect(modal_hidden_);
    own->setTransientParent(modal->transientParent());
  });
}

}  // namespace vellumora::platform
