#include "platform/QtProgressService.h"

#include <QApplication>

namespace vellumora::platform {

QtProgressService::~QtProgressService() { End(); }

void QtProgressService::Begin(const std::string& caption) {
  End();
  caption_ = QString::fromStdString(caption);
  running_ = true;
  stopped_ = false;
  begun_ = last_input_ = Clock::now();
}

bool QtProgressService::Report(int64_t done, int64_t total, const std::string& text) {
  if (!running_) return true;
  if (window_ != nullptr && window_->StopAsked()) stopped_ = true;
  if (stopped_) return false;
  const Clock::time_point now = Clock::now();
  if (now - last_input_ < kInputEvery) return true;
  if (window_ == nullptr) {
    if (now - begun_ < kShowAfter) return true;
    // Over the window whose modal loop runs: any other window would get no input.
    QWidget* modal = QApplication::activeModalWidget();
    window_ = new ProgressWindow(caption_, modal != nullptr ? modal : owner_.data());
    window_->setWindowModality(Qt::ApplicationModal);
    window_->show();
  }
  window_->ShowProgress(done, total, QString::fromStdString(text));
  QCoreApplication::processEvents();
  last_input_ = Clock::now();
  // A window gone with its parent is taken as a stop too.
  if (window_ == nullptr || window_->StopAsked()) stopped_ = true;
  return !stopped_;
}

void QtProgressService::End() {
  running_ = false;
  if (window_ == nullptr) return;
  window_->hide();
  delete window_.data();
}

}  // namespace vellumora::platform
