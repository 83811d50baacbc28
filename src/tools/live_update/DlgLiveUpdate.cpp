#include "tools/live_update/DlgLiveUpdate.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include "controls/ControlId.h"
#include "controls/HideButton.h"
#include "controls/TextStatic.h"
#include "tools/live_update/LiveUpdateWorker.h"

namespace vellumora::tools {

// What the dialog and its worker thread share: the worker with its lists and connection, the
// stop flag, and the way back to the dialog's thread. It lives as long as either side needs
// it, so a dialog closed after Stop does not wait for a run that is still ending. Progress
// comes as bytes (64-bit) and the bar counts in 32-bit steps: the range and position are
// scaled to fit.
class DlgLiveUpdate::Shared : public LiveUpdateListener {
 public:
  Shared(DlgLiveUpdate* dialog, UpdateServer server, std::string local_folder)
      : worker(std::move(server), std::move(local_folder), this, &stop), dialog_(dialog) {}

  void Info(const std::string& text) override {
    Post([text](DlgLiveUpdate* d) {
      if (!d->flow_.Running()) return;  // a stop or a result already speaks
      d->flow_.SetInfo(text);
      d->ShowFlow();
    });
  }
  void Step() override {
    Post([](DlgLiveUpdate* d) {
      if (d->progress_->value() + 1 > d->progress_->maximum()) d->progress_->setValue(0);
      d->progress_->setValue(d->progress_->value() + 1);
    });
  }
  void Progress(uint64_t position) override {
    Post([position](DlgLiveUpdate* d) { d->SetProgressBytes(position); });
  }

  // Runs f on the dialog's thread, unless the dialog has gone. What was posted before the
  // dialog went is dropped with it (Qt removes an object's pending events when it is deleted).
  template <typename F>
  void Post(F f) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (dialog_ == nullptr) return;
    DlgLiveUpdate* dialog = dialog_;
    QMetaObject::invokeMethod(
        dialog, [dialog, f] { f(dialog); }, Qt::QueuedConnection);
  }
  void Forget() {
    std::lock_guard<std::mutex> lock(mutex_);
    dialog_ = nullptr;
  }

  std::atomic<bool> stop{false};
  LiveUpdateWorker worker;  // after `stop`, which its connection polls until it is gone

 private:
  std::mutex mutex_;
  DlgLiveUpdate* dialog_;
};

DlgLiveUpdate::DlgLiveUpdate(const controls::DialogServices& services, UpdateServer server,
                             std::string local_folder, int32_t days, bool automatic,
                             bool auto_prompt, QWidget* parent)
    : BaseDialog(parent, services, kHelpTopic), flow_(days, automatic) {
  setWindowTitle("Live update software");
  shared_ = std::make_shared<Shared>(this, std::move(server), std::move(local_folder));
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 3000);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  info_ = new controls::TextStatic(this);
  info_->setMinimumSize(360, 64);
  button_ = new QPushButton(this);
  controls::SetControlId(button_, 1001);
  auto_prompt_ = new QCheckBox("Auto prompt", this);
  auto_prompt_->setChecked(auto_prompt);
  connect(button_, &QPushButton::clicked, this, [this] { OnButton(); });

  auto* row = new QHBoxLayout();
  row->addWidget(auto_prompt_);
  row->addStretch(1);
  row->addWidget(HelpButton());
  row->addWidget(button_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(info_);
  layout->addWidget(progress_);
  layout->addLayout(row);
  ShowFlow();
}

DlgLiveUpdate::~DlgLiveUpdate() {
  shared_->stop.store(true);
  shared_->Forget();
  // Ending the session says goodbye to the server, which a stalling server could make last
  // up to a second: that, like a stopped run still ending, happens beside the window.
  try {
    std::thread([shared = std::move(shared_)] {}).detach();
  } catch (const std::system_error&) {
  }
}

bool DlgLiveUpdate::Run(const controls::DialogServices& services, const UpdateServer& server,
                        const std::string& local_folder, int32_t days, bool automatic,
                        bool& auto_prompt, QWidget* parent) {
  DlgLiveUpdate dialog(services, server, local_folder, days, automatic, auto_prompt, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  auto_prompt = dialog.AutoPrompt();
  return true;
}

bool DlgLiveUpdate::AutoPrompt() const { return auto_prompt_->isChecked(); }

void DlgLiveUpdate::ShowFlow() {
  info_->SetText(flow_.Info());
  button_->setText(QString::fromStdString(flow_.Caption()));
  button_->setEnabled(flow_.ButtonEnabled());
}

void DlgLiveUpdate::SetProgressBytes(uint64_t position) {
  constexpr int kSteps = 10000;
  const uint64_t total = std::max<uint64_t>(1, shared_->worker.FilesToUpdate().TotalSize());
  const long double part = static_cast<long double>(std::min(position, total)) / total;
  progress_->setRange(0, kSteps);
  progress_->setValue(static_cast<int>(part * kSteps));
}

void DlgLiveUpdate::OnButton() {
  const LiveUpdateFlow::ButtonAction action = flow_.OnButton();
  bool keep_focus = false;
  switch (action) {
    case LiveUpdateFlow::ButtonAction::kStartCheck:
    case LiveUpdateFlow::ButtonAction::kStartUpdate:
      StartWorker(action == LiveUpdateFlow::ButtonAction::kStartUpdate);
      break;
    case LiveUpdateFlow::ButtonAction::kAskStopCheck:
    case LiveUpdateFlow::ButtonAction::kAskStopUpdate: {
      const char* question = action == LiveUpdateFlow::ButtonAction::kAskStopCheck
                                 ? LiveUpdateFlow::kStopCheckQuestion
                                 : LiveUpdateFlow::kStopUpdateQuestion;
      const bool yes =
          Services().messages != nullptr &&
          Services().messages->Show(question, util::kMessageCaption, util::MessageButtons::YesNo,
                                    util::MessageIcon::Question) == util::MessageResult::Yes;
      if (yes && worker_running_) {
        shared_->stop.store(true);
        flow_.StopConfirmed();
      }
      keep_focus = !yes;
      break;
    }
    case LiveUpdateFlow::ButtonAction::kNone:
      break;
  }
  ShowFlow();
  if (!keep_focus) Hide()->setFocus();
}

void DlgLiveUpdate::StartWorker(bool update) {
  // A new run starts only when the last one has ended: they share the worker.
  if (worker_running_) {
    flow_.Started(false);
    return;
  }
  shared_->stop.store(false);
  if (!update) progress_->setRange(0, 3000);
  progress_->setValue(0);
  try {
    std::thread([shared = shared_, update] {
      int end = 0;
      try {
        end = update ? static_cast<int>(shared->worker.Update())
                     : static_cast<int>(shared->worker.Check());
      } catch (...) {
        end = update ? static_cast<int>(LiveUpdateWorker::UpdateEnd::kFailed)
                     : static_cast<int>(LiveUpdateWorker::CheckEnd::kConnectFailed);
      }
      shared->Post([update, end](DlgLiveUpdate* d) { d->WorkerEnded(update, end); });
    }).detach();
  } catch (const std::system_error&) {
    flow_.Started(false);
    return;
  }
  worker_running_ = true;
  flow_.Started(true);
}

void DlgLiveUpdate::WorkerEnded(bool update, int end) {
  worker_running_ = false;
  const LiveUpdateWorker& worker = shared_->worker;
  if (update) {
    flow_.UpdateFinished(static_cast<LiveUpdateWorker::UpdateEnd>(end), worker.FailedBytes(),
                         worker.FilesToUpdate().TotalSize());
  } else {
    flow_.CheckFinished(static_cast<LiveUpdateWorker::CheckEnd>(end),
                        worker.FilesToUpdate().TotalSize());
  }
  progress_->setValue(0);
  ShowFlow();
}

void DlgLiveUpdate::reject() {
  Hide()->setFocus();
  switch (flow_.OnClose()) {
    case LiveUpdateFlow::CloseAction::kRefuseChecking:
      ShowMessage(LiveUpdateFlow::kStopCheckFirst);
      return;
    case LiveUpdateFlow::CloseAction::kRefuseUpdating:
      ShowMessage(LiveUpdateFlow::kStopUpdateFirst);
      return;
    case LiveUpdateFlow::CloseAction::kAskTerminate:
      if (Services().messages == nullptr ||
          Services().messages->Show(LiveUpdateFlow::kTerminateQuestion, util::kMessageCaption,
                                    util::MessageButtons::YesNo,
                                    util::MessageIcon::Question) != util::MessageResult::Yes) {
        return;
      }
      break;
    case LiveUpdateFlow::CloseAction::kEndUpdated:
      done(QDialog::Accepted);
      return;
    case LiveUpdateFlow::CloseAction::kEndCancel:
      break;
  }
  // A stopped worker may still be ending its step: it does so on its own thread.
  shared_->stop.store(true);
  QDialog::reject();
}

}  // namespace vellumora::tools
