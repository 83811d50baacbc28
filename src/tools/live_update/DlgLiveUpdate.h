#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/BaseDialog.h"
#include "tools/live_update/FtpConnection.h"
#include "tools/live_update/LiveUpdateFlow.h"

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace vellumora::controls {
class TextStatic;
}

namespace vellumora::tools {

// "Live update software": checks the server's update folder against the local one and
// downloads what differs, on a worker thread. The worker never touches a widget: it posts
// what it has to say to this dialog's thread. The dialog refuses to close while it runs; after
// Stop it closes at once and never waits for the worker, which ends on its own thread.
class DlgLiveUpdate : public controls::BaseDialog {
  Q_OBJECT

 public:
  static constexpr const char* kHelpTopic = "tools/assistant/updatesoftware.htm";

  DlgLiveUpdate(const controls::DialogServices& services, UpdateServer server,
                std::string local_folder, int32_t days, bool automatic, bool auto_prompt,
                QWidget* parent = nullptr);
  ~DlgLiveUpdate() override;

  // Shows the dialog modally: true after a completed update, and then `auto_prompt` holds the
  // check box; otherwise it keeps the value it came in with.
  static bool Run(const controls::DialogServices& services, const UpdateServer& server,
                  const std::string& local_folder, int32_t days, bool automatic, bool& auto_prompt,
                  QWidget* parent = nullptr);

  const LiveUpdateFlow& Flow() const { return flow_; }
  bool AutoPrompt() const;
  // Until the worker's end has reached this dialog (tests wait on it).
  bool WorkerRunning() const { return worker_running_; }

 public slots:
  void reject() override;

 private:
  class Shared;
  void OnButton();
  void StartWorker(bool update);
  void WorkerEnded(bool update, int end);
  void ShowFlow();
  void SetProgressBytes(uint64_t position);

  LiveUpdateFlow flow_;
  std::shared_ptr<Shared> shared_;
  bool worker_running_ = false;
  QProgressBar* progress_ = nullptr;
  controls::TextStatic* info_ = nullptr;
  QPushButton* button_ = nullptr;
  QCheckBox* auto_prompt_ = nullptr;
};

}  // namespace vellumora::tools
