#pragma once

#include <string>
#include <string_view>

#include "util/MessageBoxService.h"

namespace vellumora::controls {

// Not modified: No, without asking. Modified: asks "Save change of the <kind> project?" with
// Yes, No and Cancel and answers the button pressed.
util::MessageResult ConfirmSaveProject(std::string_view kind, util::MessageBoxService& messages,
                                       bool modified);

inline constexpr const char* kAppDirectoryRefused =
    "Application directory is not allowed to be accessed,\nplease select another directory.\n";

// True, after telling the user, when the folder lies inside the program's own folder (the
// program's folder itself and a folder that merely shares its leading letters are allowed).
// Both are compared as canonical paths, letter case counting, "\" taken as "/". Nothing is
// refused when the program's folder is unknown.
bool GuardAppDirectory(std::string_view path, util::MessageBoxService& messages);

// The check alone, without the message.
bool IsInsideAppDirectory(std::string_view path);

}  // namespace vellumora::controls
