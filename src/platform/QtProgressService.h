#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <string>

#include "platform/ProgressWindow.h"
#include "util/ProgressService.h"

namespace vellumora::platform {

// Shows an operation that lasts longer than about a second in a modal ProgressWindow over the
// modal window that runs (the owner window when none does), so it takes input while the main
// sheet's modal loop runs; a shorter operation shows nothing. The operation runs on the
// program's one thread: while the window shows, each report lets the program take its input
// (the window's Stop, painting) a few times a second. Before the window shows no input is
// taken, so nothing but the operation runs.
class QtProgressService : public util::ProgressService {
 public:
  using Clock = std::chrono::steady_clock;
  // How long an operation runs before its window shows, and how often a shown one takes input.
  static constexpr std::chrono::milliseconds kShowAfter{1000};
  static constexpr std::chrono::milliseconds kInputEvery{50};

  explicit QtProgressService(QWidget* owner) : owner_(owner) {}
  ~QtProgressService() override;

  void Begin(const std::string& caption) override;
  bool Report(int64_t done, int64_t total, const std::string& text) override;
  void End() override;

  // The window while it shows; null otherwise.
  ProgressWindow* Window() const { return window_; }

 private:
  QPointer<QWidget> owner_;
  QPointer<ProgressWindow> window_;
  QString caption_;
  bool running_ = false;
  bool stopped_ = false;
  Clock::time_point begun_;
  Clock::time_point last_input_;
};

}  // namespace vellumora::platform
