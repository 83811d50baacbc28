#pragma once

#include <functional>

#include "controls/DialogServices.h"

namespace vellumora::editors {

// What a property editor may ask for beyond its record: the desktop's message boxes, help and
// colour chooser, and the program's one unit converter (shown beside the editor and usable
// while it runs). Tests leave the converter empty.
struct EditorServices {
  controls::DialogServices dialogs;
  std::function<void()> show_unit_exchange;
};

}  // namespace vellumora::editors
