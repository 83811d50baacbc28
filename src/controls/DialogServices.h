#pragma once

#include "util/HelpService.h"
#include "util/MessageBoxService.h"

namespace vellumora::controls {

class ColorChooser;

// What a dialog may ask of the desktop, handed in by whoever opens it (the program passes the Qt
// services, tests pass scripted ones). A missing service shows nothing.
struct DialogServices {
  util::MessageBoxService* messages = nullptr;
  util::HelpService* help = nullptr;
  ColorChooser* colors = nullptr;
};

}  // namespace vellumora::controls
