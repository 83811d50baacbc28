/*
 * Plays back scripted colour-dialog answers in order and records each preset colour. Done reports
 * runs that came unasked and scripted runs that were left over.
 */
#include "controls/ScriptedColorChooser.h"

namespace vellumora::controls {

bool ScriptedColorChooser::Choose(util::ColorRef& color) {
  // The preset is recorded even for an unexpected run, so Presets covers every call.
  presets_.push_back(color);
  if (answers_.empty()) {
    ++unexpected_;
    return false;
  }
  std::optional<util::ColorRef> answer = answers_.front();
  answers_.pop_front();
  if (!answer) return false;
  color = *answer;
  return true;
}

bool ScriptedColorChooser::Done(std::string* why) const {
  std::string reasons;
  if (unexpected_ > 0) reasons += std::to_string(unexpected_) + " unexpected colour dialog(s); ";
  if (!answers_.empty()) {
    reasons += std::to_string(answers_.size()) + " expected colour dialog(s) never shown; ";
  }
  if (why != nullptr) *why = reasons;
  return reasons.empty();
}

}  // namespace vellumora::controls
