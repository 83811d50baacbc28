#pragma once

#include <functional>

#include "controls/DialogServices.h"
#include "controls/FileDialogService.h"

namespace vellumora::editors {

// What a property editor may ask for beyond its record: the desktop's message boxes, help and
// colour chooser, its file dialogs, and the program's one unit converter (shown beside the
// editor and usable while it runs). Tests leave the converter empty.
struct EditorServices {
  controls::DialogServices dialogs;
  controls::FileDialogService* files = nullptr;
  std::function<void()> show_unit_exchange;
};

}  // namespace vellumora::editors
