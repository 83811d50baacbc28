#include "tools/live_update/DlgLiveUpdate.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>

#include "controls/ControlId.h"
#include "controls/HideButton.h"
#include "controls/TextStatic.h"
#include "tools/live_update/LiveUpdateWorker.h"

namespace vellumora::tools {

// Carries the worker's words to the dialog's thread. Progress comes as bytes (64-bit) and
// the bar counts in 32-bit steps: the range and position are scaled to fit.
class DlgLiveUpdate::Relay : public LiveUpdateListener {
 public:
  explicit Relay(DlgLiveUpdate* dialog) : dialog_(dialog) {}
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

 private:
  template <typename F>
  void Post(F f) {
    QPointer<DlgLiveUpdate> target(dialog_);
    QMetaObject::invokeMethod(
        dialog_,
        [target, f] {
          if (target != nullptr) f(target.data());
        },
        Qt::QueuedConnection);
  }
  DlgLiveUpdate* dialog_;
};

DlgLiveUpdate::DlgLiveUpdate(const controls::DialogServices& services, UpdateServer server,
                             std::string local_folder, int32_t days, bool automatic,
                             bool auto_prompt, QWidget* parent)
    : BaseDialog(parent, services, kHelpTopic), flow_(days, automatic) {
  setWindowTitle("Live update software");
  relay_ = std::make_unique<Relay>(this);
  worker_ = std::make_unique<LiveUpdateWorker>(std::move(server), std::move(local_folder),
                                               relay_.get(), &stop_);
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
  stop_.store(true);
  JoinWorker();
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
  const uint64_t total = std::max<uint64_t>(1, worker_->FilesToUpdate().TotalSize());
  progress_->setRange(0, 10000);
  progress_->setValue(static_cast<int>(std::min<uint64_t>(position, total) * 10000 / total));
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
      if (yes && running_.load()) {
        stop_.store(true);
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
  // A new run starts only when the last one has ended.
  if (running_.load()) {
    flow_.Started(false);
    return;
  }
  JoinWorker();
  stop_.store(false);
  running_.store(true);
  if (!update) progress_->setRange(0, 3000);
  progress_->setValue(0);
  try {
    thread_ = std::thread([this, update] {
      int end = 0;
      try {
        end = update ? static_cast<int>(worker_->Update()) : static_cast<int>(worker_->Check());
      } catch (...) {
        end = update ? static_cast<int>(LiveUpdateWorker::UpdateEnd::kFailed)
                     : static_cast<int>(LiveUpdateWorker::CheckEnd::kConnectFailed);
      }
      QPointer<DlgLiveUpdate> target(this);
      QMetaObject::invokeMethod(
          this,
          [target, update, end] {
            if (target != nullptr) target->WorkerEnded(update, end);
          },
          Qt::QueuedConnection);
    });
  } catch (const std::system_error&) {
    running_.store(false);
    flow_.Started(false);
    return;
  }
  flow_.Started(true);
}

void DlgLiveUpdate::WorkerEnded(bool update, int end) {
  JoinWorker();
  running_.store(false);
  if (update) {
    flow_.UpdateFinished(static_cast<LiveUpdateWorker::UpdateEnd>(end), worker_->FailedBytes(),
                         worker_->FilesToUpdate().TotalSize());
  } else {
    flow_.CheckFinished(static_cast<LiveUpdateWorker::CheckEnd>(end),
                        worker_->FilesToUpdate().TotalSize());
  }
  progress_->setValue(0);
  ShowFlow();
}

void DlgLiveUpdate::JoinWorker() {
  if (thread_.joinable()) thread_.join();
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
  // A stopped worker may still be finishing its file: the dialog waits for it.
  stop_.store(true);
  JoinWorker();
  QDialog::reject();
}

}  // namespace vellumora::tools
