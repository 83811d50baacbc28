/*
 * Lets a tool window take input during a modal dialog by making that dialog its transient parent
 * until the dialog hides.
 */
#include "controls/StandOverModal.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace vellumora::controls {

void StandOverActiveModal(QWidget* window) {
  QWidget* modal = QApplication::activeModalWidget();
  if (window == nullptr || modal == nullptr || modal == window) return;
  // winId forces native windows, so windowHandle below returns a QWindow.
  window->winId();  // the native window, whose stand-over is set
  modal->winId();
  QWindow* own = window->windowHandle();
  QWindow* over = modal->windowHandle();
  if (own == nullptr || over == nullptr || own->transientParent() == over) return;
  const QPointer<QWindow> before = own->transientParent();
  own->setTransientParent(over);
  QObject::connect(
      over, &QWindow::visibleChanged, own,
      [own, over, before](bool visible) {
        if (!visible && own->transientParent() == over) own->setTransientParent(before);
      },
      Qt::SingleShotConnection);
}

}  // namespace vellumora::controls
