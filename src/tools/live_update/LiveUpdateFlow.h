#pragma once

#include <cstdint>
#include <string>

#include "tools/live_update/LiveUpdateWorker.h"

namespace vellumora::tools {

// The states, captions, info line and answers of the "Live update software" dialog, without
// a window: the dialog shows what this says and starts or stops the worker when it is told.
class LiveUpdateFlow {
 public:
  enum class State { kIdle, kChecking, kNothingToUpdate, kReady, kListingFailed, kUpdating, kDone };
  enum class ButtonAction { kNone, kStartCheck, kAskStopCheck, kStartUpdate, kAskStopUpdate };
  enum class CloseAction {
    kRefuseChecking,
    kRefuseUpdating,
    kAskTerminate,
    kEndUpdated,
    kEndCancel
  };

  static constexpr const char* kStopCheckQuestion = "Do you want to stop checking now?";
  static constexpr const char* kStopUpdateQuestion = "Do you want to stop updating now?";
  static constexpr const char* kStopCheckFirst = "Please stop checking first";
  static constexpr const char* kStopUpdateFirst = "Please stop updating first";
  static constexpr const char* kTerminateQuestion = "Terminate update now?";
  static constexpr const char* kListingFailedInfo =
      "Error: can not list the update files on the server.";
  // Two centred lines: one would not fit the info line.
  static constexpr const char* kTooManyFoldersInfo =
      "^Error: too many folders on the server,\nchecking has been stopped.";

  // Days since the last update and whether the check at start-up opened the dialog.
  LiveUpdateFlow(int32_t days, bool automatic);

  State GetState() const { return state_; }
  const std::string& Caption() const { return caption_; }
  const std::string& Info() const { return info_; }
  bool ButtonEnabled() const { return button_enabled_; }
  // Whether a worker's info line belongs on screen (not after a stop or a result).
  bool Running() const { return state_ == State::kChecking || state_ == State::kUpdating; }

  // The push button: what to do now. For the start actions the caller starts the worker and
  // reports with Started (false when it could not start).
  ButtonAction OnButton();
  void Started(bool ok);
  // The answer Yes to a stop question.
  void StopConfirmed();
  void SetInfo(const std::string& text) { info_ = text; }

  // The worker's end, on the dialog's thread. A run that was stopped leaves no result.
  void CheckFinished(LiveUpdateWorker::CheckEnd end, uint64_t total_bytes);
  void UpdateFinished(LiveUpdateWorker::UpdateEnd end, uint64_t failed_bytes, uint64_t total_bytes);

  // Escape or the close box.
  CloseAction OnClose() const;

 private:
  State state_ = State::kIdle;
  State before_start_ = State::kIdle;
  std::string caption_ = "Check";
  std::string info_;
  bool button_enabled_ = true;
};

}  // namespace vellumora::tools
