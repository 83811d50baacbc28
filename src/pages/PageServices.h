#pragma once

#include "controls/ColorChooser.h"
#include "controls/FileDialogService.h"
#include "model/CrtRandom.h"
#include "model/ThumbnailRefresher.h"
#include "settings/AppOptions.h"
#include "util/FontChooser.h"
#include "util/HelpService.h"
#include "util/MessageBoxService.h"
#include "util/ProgressService.h"

namespace vellumora::render {
class PrinterList;
class StartPrintingPrompt;
}  // namespace vellumora::render

namespace vellumora::pages {

class PageHost;
class PreviewRunner;
class PropertyEditors;

// What a project page is handed by the sheet that makes it: the desktop services it asks the
// user through, the program's options, and the sheet itself. A missing editor launcher makes
// the property buttons do nothing.
struct PageServices {
  util::MessageBoxService* messages = nullptr;
  controls::FileDialogService* files = nullptr;
  util::HelpService* help = nullptr;
  util::FontChooser* fonts = nullptr;
  controls::ColorChooser* colors = nullptr;
  PropertyEditors* editors = nullptr;
  model::ThumbnailRefresher* thumbnails = nullptr;
  settings::AppOptions* options = nullptr;
  // The printers and the paper of the print runs, the "Start printing" question, the display of
  // how far a print got (none: nothing shows), and the preview sheet and close-up view.
  render::PrinterList* printers = nullptr;
  render::StartPrintingPrompt* confirm = nullptr;
  util::ProgressService* progress = nullptr;
  PreviewRunner* previews = nullptr;
  // The program's one random sequence (the Format page's generated texts).
  model::CrtRandom* random = nullptr;
  PageHost* host = nullptr;
};

}  // namespace vellumora::pages
