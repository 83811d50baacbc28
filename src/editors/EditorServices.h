#pragma once

#include <functional>

#include "controls/DialogServices.h"
#include "controls/FileDialogService.h"
#include "settings/PrinterSettings.h"

namespace vellumora::editors {

// What a property editor may ask for beyond its record: the desktop's message boxes, help and
// colour chooser, its file dialogs, and the program's one unit converter (shown beside the
// editor and usable while it runs). Tests leave the converter empty.
struct EditorServices {
  controls::DialogServices dialogs;
  controls::FileDialogService* files = nullptr;
  std::function<void()> show_unit_exchange;
  // The program's paper and printer settings, for the label-sheet import (which may set the
  // paper); none: the import does nothing.
  settings::PrinterSettings* printer_settings = nullptr;
};

}  // namespace vellumora::editors
