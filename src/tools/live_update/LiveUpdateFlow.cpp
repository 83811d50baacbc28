/*
 * Holds the dialog's state machine: the constructor writes the opening info line from the day
 * count, OnButton moves idle or ready into a running state and remembers where it came from,
 * Started keeps or undoes that move, and StopConfirmed, CheckFinished and UpdateFinished end a
 * run. The two finish handlers act only while their run state is current, so a result arriving
 * after a confirmed stop is dropped. OnClose maps the current state to what closing may do.
 */
#include "tools/live_update/LiveUpdateFlow.h"

#include <cstdio>

namespace vellumora::tools {
namespace {

// Example: DaysOld(12) gives "^Software update is 12 days old,\n"; 96 bytes hold this text for any
// int32 value.
std::string DaysOld(int32_t days) {
  char text[96];
  std::snprintf(text, sizeof text, "^Software update is %d days old,\n", days);
  return text;
}

}  // namespace

LiveUpdateFlow::LiveUpdateFlow(int32_t days, bool automatic) {
  if (automatic) {
    // Automatic start: zero days means no update since installation; any other count, negative
    // included, is shown as a day count.
    info_ = days != 0
                ? DaysOld(days)
                : std::string("^") + "This is first time to update software after installation,\n";
  } else {
    // Manual start: a negative count gets the clock message; zero or more is shown as days.
    info_ =
        days < 0 ? std::string("^") + "Clock has been adjusted from last update,\n" : DaysOld(days);
  }
  // The question follows whichever line was chosen, so the info text is always two parts.
  info_ += "Do you want to check for update and download now?";
}

LiveUpdateFlow::ButtonAction LiveUpdateFlow::OnButton() {
  switch (state_) {
    case State::kIdle:
      // before_start_ is what Started(false) restores: kIdle when a check fails to start, kReady
      // when an update does.
      before_start_ = state_;
      state_ = State::kChecking;
      return ButtonAction::kStartCheck;
    case State::kChecking:
      return ButtonAction::kAskStopCheck;
    case State::kReady:
      before_start_ = state_;
      state_ = State::kUpdating;
      return ButtonAction::kStartUpdate;
    case State::kUpdating:
      return ButtonAction::kAskStopUpdate;
    // kNothingToUpdate, kListingFailed and kDone end with the button disabled, so pressing gives
    // nothing.
    default:
      return ButtonAction::kNone;
  }
}

// The caption changes only on success; a failed start keeps "Check" or "Update" because it was
// never altered.
void LiveUpdateFlow::Started(bool ok) {
  if (ok) {
    caption_ = "Stop";
  } else {
    state_ = before_start_;
  }
}

void LiveUpdateFlow::StopConfirmed() {
  // Only a run still going can be stopped: the answer may come after the worker ended.
  if (state_ == State::kChecking) {
    info_ = "Checking has been terminated by user";
  } else if (state_ == State::kUpdating) {
    info_ = "Updating has been terminated by user";
  } else {
    return;
  }
  // Any stop, even of an update, returns to kIdle, so the next press runs a new check.
  state_ = State::kIdle;
  caption_ = "Check";
}

void LiveUpdateFlow::CheckFinished(LiveUpdateWorker::CheckEnd end, uint64_t total_bytes) {
  // After StopConfirmed the state is kIdle, so a worker's late end is ignored here.
  if (state_ != State::kChecking) return;
  switch (end) {
    case LiveUpdateWorker::CheckEnd::kFilesToUpdate:
      state_ = State::kReady;
      info_ = FormatThousands(total_bytes) + " bytes need to be updated.";
      caption_ = "Update";
      break;
    case LiveUpdateWorker::CheckEnd::kNothingToUpdate:
      state_ = State::kNothingToUpdate;
      info_ = "There is no files to be updated";
      button_enabled_ = false;
      break;
    case LiveUpdateWorker::CheckEnd::kConnectFailed:
      state_ = State::kIdle;
      info_ = "Error: can not connect to server and check update info.";
      caption_ = "Check";
      break;
    case LiveUpdateWorker::CheckEnd::kListingFailed:
    case LiveUpdateWorker::CheckEnd::kTooManyFolders:
      // The user is told, and may close; the half-made lists are no result.
      state_ = State::kListingFailed;
      info_ = end == LiveUpdateWorker::CheckEnd::kListingFailed ? kListingFailedInfo
                                                                : kTooManyFoldersInfo;
      button_enabled_ = false;
      break;
    case LiveUpdateWorker::CheckEnd::kStopped:
      // A stopped run changes nothing; StopConfirmed already set state, caption and info.
      break;
  }
}

void LiveUpdateFlow::UpdateFinished(LiveUpdateWorker::UpdateEnd end, uint64_t failed_bytes,
                                    uint64_t total_bytes) {
  if (state_ != State::kUpdating) return;
  switch (end) {
    case LiveUpdateWorker::UpdateEnd::kUpdated:
    case LiveUpdateWorker::UpdateEnd::kSomeFailed:
      info_ = end == LiveUpdateWorker::UpdateEnd::kUpdated
                  ? std::string("Software has been updated successfully.")
                  : "Error: " + FormatThousands(failed_bytes) + " of " +
                        FormatThousands(total_bytes) + " have not been updated.";
      // A partly failed update is no update: the day of the last update stays as it was.
      state_ = end == LiveUpdateWorker::UpdateEnd::kUpdated ? State::kDone : State::kIdle;
      // Success ends in kDone with caption "End" and the button disabled; partial failure returns
      // to kIdle with "Check" enabled, e.g. "Error: 1,500 of 2,000,000 have not been updated."
      caption_ = end == LiveUpdateWorker::UpdateEnd::kUpdated ? "End" : "Check";
      button_enabled_ = end != LiveUpdateWorker::UpdateEnd::kUpdated;
      break;
    case LiveUpdateWorker::UpdateEnd::kFailed:
      state_ = State::kIdle;
      info_ = "Error: can not connect to server and update software.";
      caption_ = "Check";
      break;
    case LiveUpdateWorker::UpdateEnd::kStopped:
      break;
  }
}

// Closing is refused while a worker runs, asked about when files wait in kReady, and otherwise
// ends.
LiveUpdateFlow::CloseAction LiveUpdateFlow::OnClose() const {
  switch (state_) {
    case State::kChecking:
      return CloseAction::kRefuseChecking;
    case State::kUpdating:
      return CloseAction::kRefuseUpdating;
    case State::kReady:
      return CloseAction::kAskTerminate;
    case State::kDone:
      return CloseAction::kEndUpdated;
    default:
      return CloseAction::kEndCancel;
  }
}

}  // namespace vellumora::tools
