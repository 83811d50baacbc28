/*
 * Thin wrappers that show warnings and Yes/No questions through a MessageBoxService.
 */
#include "editors/EditorMessages.h"

#include <string>

namespace vellumora::editors {

void TellUser(util::MessageBoxService* messages, std::string_view text) {
  if (messages == nullptr) return;
  messages->Show(std::string(text), util::kMessageCaption, util::MessageButtons::Ok,
                 util::MessageIcon::Warning);
}

bool AskUserYesNo(util::MessageBoxService* messages, std::string_view text) {
  if (messages == nullptr) return false;
  // Any result other than Yes counts as No.
  return messages->Show(std::string(text), util::kMessageCaption, util::MessageButtons::YesNo,
                        util::MessageIcon::Question) == util::MessageResult::Yes;
}

}  // namespace vellumora::editors
