#pragma once

#include <string_view>

#include "util/MessageBoxService.h"

namespace vellumora::editors {

// The message boxes of the editors' rules, all with the caption "Message". Without a message
// service nothing is shown and a question counts as answered No.

// A refusal or notice with an OK button.
void TellUser(util::MessageBoxService* messages, std::string_view text);
// A Yes/No question; true for Yes.
bool AskUserYesNo(util::MessageBoxService* messages, std::string_view text);

}  // namespace vellumora::editors
