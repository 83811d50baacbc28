#pragma once

#include <functional>

#include "model/Image.h"

namespace vellumora::pages {

// Called by the image editor after every write of the record it edits, so the preview reloads
// that image and draws again.
using ImageReload = std::function<void(const model::Image& image)>;

// How the preview opens the image editor on one of the previewed project's images. The project
// page that runs the preview provides it (it owns the project whose records are edited);
// without one the preview's edit-image button is disabled.
class ImageEditLauncher {
 public:
  virtual ~ImageEditLauncher() = default;
  // Edits image `index` (0..3) of the project; project_kind is 0 Single, 1 Multiple, 2 Format.
  // Answers true when the record was changed.
  virtual bool EditImage(int index, int project_kind, const ImageReload& reload) = 0;
};

}  // namespace vellumora::pages
