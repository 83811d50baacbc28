#pragma once

#include <array>
#include <cstdint>

#include "editors/image/ClipArea.h"
#include "model/Image.h"

namespace vellumora::editors {

// What the image editor's controls hold apart from the file name and the colour list (the
// editor keeps those itself).
struct ImageForm {
  bool used = false;
  int32_t fit = model::Image::kActualSize;
  ClipEdges clip{0, 0, 0, 0};
  std::array<double, 4> print{0, 0, 0, 0};  // left, top, right, bottom in mm
  bool transparent = false;
  friend bool operator==(const ImageForm&, const ImageForm&) = default;
};

ImageForm ShowImage(const model::Image& image);

// Which controls take input:
// - the three bitmap buttons with "Use image";
// - with "Use image" and a bitmap: "Fit to", the print rectangle's "Left" and "Top", the clip
//   edits and "Transparent colors"; "Right" and "Bottom" only with "resize to print rectangle";
// - the colour buttons, the colour list and the picked colour when "Transparent colors" is
//   enabled and checked.
struct ImageEnabling {
  bool bitmap_buttons = false;
  bool fit = false;
  bool print_left_top = false;
  bool print_right_bottom = false;
  bool clip = false;
  bool transparent_box = false;
  bool colors = false;
  friend bool operator==(const ImageEnabling&, const ImageEnabling&) = default;
};
ImageEnabling ImageEnableRules(bool used, bool has_bitmap, int32_t fit, bool transparent);

}  // namespace vellumora::editors
