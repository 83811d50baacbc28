/*
 * Drives one resave batch on a thread of its own. Start joins any earlier thread and clears the
 * stop flag. Run passes each finished row to RowDone and ends with one Finished carrying the
 * tally's summary. The destructor sets the stop flag before joining.
 */
#include "tools/resaver/ResaveWorker.h"

#include <utility>

namespace vellumora::tools {

ResaveWorker::ResaveWorker(QObject* parent) : QObject(parent) {}

ResaveWorker::~ResaveWorker() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

void ResaveWorker::Start(ResaveJob job) {
  // stop_ is cleared only after the earlier thread is joined, so that thread never sees the new
  // run's cleared flag.
  if (thread_.joinable()) thread_.join();
  stop_.store(false);
  // The job is moved into the lambda, so the caller's copy is left behind once the thread starts.
  thread_ = std::jthread([this, job = std::move(job)]() mutable { Run(std::move(job)); });
}

void ResaveWorker::Run(ResaveJob job) {
  QString summary;
  try {
    const ResaveTally tally =
        RunBatch(job, stop_, [this](int32_t row, const ResaveOutcome& outcome) {
          emit RowDone(row, QString::fromStdString(outcome.saving_name),
                       QString::fromStdString(outcome.size_text), outcome.result);
        });
    summary = QString::fromStdString(ResaveSummary(tally));
  } catch (...) {
    // Only a failure to report can land here; the run still ends as a run.
    ResaveTally unknown;
    // With the tally lost, the summary gives the job's file count and leaves every other count at
    // its default.
    unknown.files = static_cast<int32_t>(job.files.size());
    summary = QString::fromStdString(ResaveSummary(unknown));
  }
  // Finished is sent on both paths, so the owner can always clear its running flag.
  emit Finished(summary);
}

}  // namespace vellumora::tools
