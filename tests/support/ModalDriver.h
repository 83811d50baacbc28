#pragma once

// Drives a modal dialog from a test: arms a timer that waits for the dialog to become the
// active modal widget and then acts on it (presses a button, fills a field). If no modal widget
// appears within the time limit the driver records that, so the test can fail instead of
// hanging. Header-only; for tests that run with a QApplication.

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace vellumora::testing {

class ModalDriver {
 public:
  // Starts watching; act runs once, on the first modal widget that shows up.
  explicit ModalDriver(std::function<void(QWidget*)> act, int limit_ms = 5000)
      : state_(std::make_shared<State>()) {
    state_->act = std::move(act);
    state_->limit_ms = limit_ms;
    state_->clock.start();
    Poll(state_);
  }

  // Whether the dialog appeared and was acted on.
  bool Appeared() const { return state_->done; }

 private:
  struct State {
    std::function<void(QWidget*)> act;
    int limit_ms = 0;
    QElapsedTimer clock;
    bool done = false;
  };

  static void Poll(std::shared_ptr<State> state) {
    QTimer::singleShot(10, [state] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && modal->isVisible()) {
        state->done = true;
        state->act(modal);
        return;
      }
      if (state->clock.elapsed() < state->limit_ms) Poll(state);
    });
  }

  std::shared_ptr<State> state_;
};

}  // namespace vellumora::testing
