#pragma once

#include "controls/DialogServices.h"
#include "pages/preview/ImageEditLauncher.h"
#include "settings/AppOptions.h"

namespace vellumora::pages {

// What the preview sheet and the close-up view are handed by the project page that runs them.
struct PreviewServices {
  // Messages, help and the colour dialog of "Edit preview looking".
  controls::DialogServices dialogs;
  // The general options: paper colour, edge lines and false border (the preview-looking dialog
  // edits them in place). Without them the defaults of a new settings file are used.
  settings::AppOptions* options = nullptr;
  // Opens the image editor; none disables the preview's edit-image button.
  ImageEditLauncher* image_editor = nullptr;
};

}  // namespace vellumora::pages
