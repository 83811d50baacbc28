/*
 * Answers prompts from a queue of expected ones. Every Show is first added to the history, then
 * compared by text and caption with the front of the queue. A match pops that entry and returns
 * its scripted answer. A mismatch or an empty queue records a failure and keeps the queue, so the
 * next prompt is compared with the same entry.
 */
#include "platform/ScriptedMessageBoxService.h"

#include <utility>

namespace vellumora::platform {
namespace {

using util::MessageButtons;
using util::MessageResult;

// Ok answers an Ok box, No a Yes/No box, and Cancel any other set of buttons.
MessageResult CautiousAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageResult::Ok;
    case MessageButtons::YesNo:
      return MessageResult::No;
    default:
      return MessageResult::Cancel;
  }
}

}  // namespace

void ScriptedMessageBoxService::Expect(std::string text, MessageResult answer,
                                       std::string caption) {
  expected_.push_back({std::move(text), std::move(caption), answer});
}

MessageResult ScriptedMessageBoxService::Show(const std::string& text, const std::string& caption,
                                              MessageButtons buttons, util::MessageIcon icon) {
  history_.push_back({text, caption, buttons, icon});
  if (expected_.empty()) {
    failures_.push_back("unexpected prompt \"" + text + "\" (" + caption + ")");
    return CautiousAnswer(buttons);
  }
  Expected next = expected_.front();
  // The buttons and icon take no part in the match.
  if (next.text != text || next.caption != caption) {
    failures_.push_back("prompt \"" + text + "\" (" + caption + ") where \"" + next.text + "\" (" +
                        next.caption + ") was expected");
    return CautiousAnswer(buttons);
  }
  expected_.pop_front();
  return next.answer;
}

bool ScriptedMessageBoxService::Done(std::string* why) const {
  std::string reasons;
  for (const std::string& failure : failures_) reasons += failure + "\n";
  for (const Expected& missing : expected_) {
    reasons += "prompt \"" + missing.text + "\" never came\n";
  }
  if (why != nullptr) *why = reasons;
  return reasons.empty();
}

}  // namespace vellumora::platform
