#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "controls/ColorChooser.h"

namespace vellumora::controls {

// Answers colour dialogs from a script, for tests: each expected run gives the colour the user
// confirms, or none for Cancel. A run nobody expected is a failure and is cancelled. Needs no
// display.
class ScriptedColorChooser : public ColorChooser {
 public:
  void ExpectConfirm(util::ColorRef color) { answers_.push_back(color); }
  void ExpectCancel() { answers_.push_back(std::nullopt); }

  bool Choose(util::ColorRef& color) override;

  // The colours the dialog was preset with, run by run.
  const std::vector<util::ColorRef>& Presets() const { return presets_; }
  // True when every expected run came and nothing else.
  bool Done(std::string* why = nullptr) const;

 private:
  std::deque<std::optional<util::ColorRef>> answers_;
  std::vector<util::ColorRef> presets_;
  int unexpected_ = 0;
};

}  // namespace vellumora::controls
