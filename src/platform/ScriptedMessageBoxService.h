#pragma once

#include <deque>
#include <string>
#include <vector>

#include "util/MessageBoxService.h"

namespace vellumora::platform {

// Answers message boxes from a script, for tests: each expected prompt names its text (and
// caption) and the answer to give. A prompt that was not expected, or one that differs from the
// next expected prompt, is recorded as a failure and answered with the cautious choice (Cancel,
// No or OK); an expected prompt that never came is a failure too. Needs no display.
class ScriptedMessageBoxService : public util::MessageBoxService {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    util::MessageButtons buttons;
    util::MessageIcon icon;
  };

  // The next prompt must show this text with this caption; it is answered with answer.
  void Expect(std::string text, util::MessageResult answer = util::MessageResult::Ok,
              std::string caption = util::kMessageCaption);

  util::MessageResult Show(const std::string& text, const std::string& caption,
                           util::MessageButtons buttons, util::MessageIcon icon) override;

  // True when every expected prompt came, in order, and nothing else; otherwise false with the
  // reasons in why.
  bool Done(std::string* why = nullptr) const;
  const std::vector<Shown>& History() const { return history_; }

 private:
  struct Expected {
    std::string text;
    std::string caption;
    util::MessageResult answer;
  };
  std::deque<Expected> expected_;
  std::vector<Shown> history_;
  std::vector<std::string> failures_;
};

}  // namespace vellumora::platform
