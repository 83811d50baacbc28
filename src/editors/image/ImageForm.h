#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editors/image/ClipArea.h"
#include "model/Image.h"

namespace vellumora::editors {

// What the image editor's controls hold apart from the file name and the colour list (the
// editor keeps those itself). Lengths are the texts of their edits, in millimetres.
struct ImageForm {
  bool used = false;
  int32_t fit = model::Image::kActualSize;
  std::array<std::string, 4> clip;   // left, top, right, bottom
  std::array<std::string, 4> print;  // left, top, right, bottom
  bool transparent = false;
  friend bool operator==(const ImageForm&, const ImageForm&) = default;
};

// The controls filled from a record, with the clip area the editor shows for it.
ImageForm ShowImage(const model::Image& image, const ClipEdges& shown_clip);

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
