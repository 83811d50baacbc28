#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vellumora::platform {

// The window of a long operation: what it is doing, a bar of how far it got, and "Stop". Stop,
// Escape and the window's close button all ask to stop; the window stays until its operation
// ends.
class ProgressWindow : public QDialog {
  Q_OBJECT

 public:
  // Object names of its parts, for tests.
  static constexpr const char* kName = "progressWindow";
  static constexpr const char* kTextName = "progressText";
  static constexpr const char* kBarName = "progressBar";
  static constexpr const char* kStopName = "stopButton";

  ProgressWindow(const QString& caption, QWidget* parent);

  // done of total steps (total unknown below 1), and what is being done.
  void ShowProgress(int64_t done, int64_t total, const QString& text);
  bool StopAsked() const { return stop_asked_; }

  void reject() override;

 private:
  QLabel* text_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* stop_ = nullptr;
  bool stop_asked_ = false;
};

}  // namespace vellumora::platform
