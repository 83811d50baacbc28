#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/FileDialogService.h"
#include "settings/SettingsFile.h"
#include "util/MessageBoxService.h"

namespace vellumora::editors {

// Where a picker writes a copy of its bitmap: a save dialog for bitmap files, starting in the
// folder a settings key remembers. A file inside the program's folder is refused (with the
// guard's message); otherwise the chosen folder is remembered and the path given back.
using LoadFolder = std::string (settings::SettingsFile::*)();
using SaveFolder = bool (settings::SettingsFile::*)(std::string_view);
std::optional<std::string> ChooseBitmapSaveTarget(controls::FileDialogService* files,
                                                  util::MessageBoxService* messages,
                                                  LoadFolder load, SaveFolder save);

}  // namespace vellumora::editors
