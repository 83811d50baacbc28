#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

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

class LiveUpdateWorker;

// "Live update software": checks the server's update folder against the local one and
// downloads what differs, on a worker thread. The worker never touches a widget: it posts
// what it has to say to this dialog's thread. The dialog refuses to close while it runs.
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
  // Joins a worker that has ended (tests wait on it).
  bool WorkerRunning() const { return running_.load(); }

 public slots:
  void reject() override;

 private:
  class Relay;
  void OnButton();
  void StartWorker(bool update);
  void WorkerEnded(bool update, int end);
  void ShowFlow();
  void SetProgressBytes(uint64_t position);
  void JoinWorker();

  LiveUpdateFlow flow_;
  std::unique_ptr<LiveUpdateWorker> worker_;
  std::unique_ptr<Relay> relay_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stop_{false};
  QProgressBar* progress_ = nullptr;
  controls::TextStatic* info_ = nullptr;
  QPushButton* button_ = nullptr;
  QCheckBox* auto_prompt_ = nullptr;
};

}  // namespace vellumora::tools
