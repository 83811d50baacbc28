#pragma once

#include "controls/FileDialogService.h"
#include "model/ThumbnailRefresher.h"
#include "settings/AppOptions.h"
#include "util/FontChooser.h"
#include "util/HelpService.h"
#include "util/MessageBoxService.h"

namespace vellumora::render {
class PrinterList;
}

namespace vellumora::pages {

class PageHost;
class PropertyEditors;

// What a project page is handed by the sheet that makes it: the desktop services it asks the
// user through, the program's options, and the sheet itself. A missing editor launcher makes
// the property buttons do nothing.
struct PageServices {
  util::MessageBoxService* messages = nullptr;
  controls::FileDialogService* files = nullptr;
  util::HelpService* help = nullptr;
  util::FontChooser* fonts = nullptr;
  PropertyEditors* editors = nullptr;
  model::ThumbnailRefresher* thumbnails = nullptr;
  settings::AppOptions* options = nullptr;
  // The printers and the paper of the print runs.
  render::PrinterList* printers = nullptr;
  PageHost* host = nullptr;
};

}  // namespace vellumora::pages
