#pragma once

#include <string>

namespace vellumora::util {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageResult { Ok, Cancel, Yes, No, Retry };

// The caption every message box of the program carries unless told otherwise.
inline constexpr const char* kMessageCaption = "Message";

// Asks the user something in a modal message box. Core code is handed one (the owner window of
// the message) instead of reaching for a toolkit.
class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  virtual MessageResult Show(const std::string& text, const std::string& caption,
                             MessageButtons buttons, MessageIcon icon) = 0;
};

}  // namespace vellumora::util
