#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

#include "tools/resaver/ResaveBatch.h"

namespace vellumora::tools {

// Runs one batch at a time on a thread of its own. The thread touches no widget: it reports
// each row and the end through signals that reach the owner's thread queued. The owner marks
// the run as going (Running) before Start and clears it when Finished arrives; the destructor
// asks a running batch to stop and waits for the thread.
class ResaveWorker : public QObject {
  Q_OBJECT

 public:
  explicit ResaveWorker(QObject* parent = nullptr);
  ~ResaveWorker() override;

  // Starts the thread on the job (an earlier thread, which has sent Finished, is joined first).
  void Start(ResaveJob job);
  // The running flag belongs to the owner: set before Start, cleared on Finished.
  void SetRunning(bool running) { running_.store(running); }
  bool Running() const { return running_.load(); }
  void RequestStop() { stop_.store(true); }
  bool StopRequested() const { return stop_.load(); }

 signals:
  void RowDone(int row, const QString& saving_name, const QString& size_text, int result);
  // The summary ("%d files,\n..."), once the thread has finished its last file.
  void Finished(const QString& summary);

 private:
  void Run(ResaveJob job);

  std::atomic<bool> running_{false};
  std::atomic<bool> stop_{false};
  std::jthread thread_;
};

}  // namespace vellumora::tools
