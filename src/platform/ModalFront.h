#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace vellumora::platform {

// Keeps a window the program opens beside its modal dialogs (the help window, the unit
// converter) usable. The main sheet runs application-modal, and so does every dialog over it:
// a window outside that modal chain gets no input at all and, under a window manager, opens
// behind the sheet. The window is tied to the top modal window as its transient: input reaches
// it and the window manager keeps it above. The tie follows the modal chain as dialogs open and
// close, so the window stays usable over whichever modal window runs.
class ModalFront : public QObject {
  Q_OBJECT

 public:
  // Shows the window tied to the running modal window, raised and active.
  static void Present(QWidget* window);

  // The modal window the window is tied to now (null when none runs).
  static QWindow* TiedTo(const QWidget* window);

 private:
  explicit ModalFront(QWidget* window);
  // Ties the window to the modal window on top now.
  void Follow();

  QPointer<QWidget> window_;
  QMetaObject::Connection modal_hidden_;
};

}  // namespace vellumora::platform
