/*
 * Converts between a stored Border and the editor's form: shape values become combo indexes,
 * numbers become text and byte flags become bools. It also works out which control groups take
 * input for a given use flag and shape index.
 */
#include "editors/border/BorderForm.h"

#include "editors/ShownLength.h"

namespace vellumora::editors {

int32_t ShapeIndexOf(int32_t shape) {
  // Example: the stored polygon shape gives 5, shape 3 gives 3, and a stored 7 gives -1, so the
  // combo shows no item and the editor keeps 7.
  if (shape == model::Border::kShapeUserPolygon) return kPolygonsIndex;
  return shape >= 0 && shape < kPolygonsIndex ? shape : -1;
}

BorderForm ShowBorder(const model::Border& border) {
  BorderForm form;
  form.used = border.used != 0;
  form.shape_index = ShapeIndexOf(border.shape);
  form.thickness = std::to_string(border.thickness);
  form.gap = std::to_string(border.gap);
  form.count = std::to_string(border.count);
  form.color = border.color;
  form.corner_width = ShowLength(border.corner_width);
  form.corner_height = ShowLength(border.corner_height);
  for (size_t i = 0; i < 4; ++i) form.slash[i] = border.slash[i] != 0;
  form.adjust = {std::to_string(border.adjust_left), std::to_string(border.adjust_top),
                 std::to_string(border.adjust_right), std::to_string(border.adjust_bottom)};
  form.adjust_background = border.adjust_background != 0;
  form.adjust_images = border.adjust_images != 0;
  return form;
}

BorderEnabling BorderEnableRules(bool used, int32_t shape_index) {
  BorderEnabling enabling;
  // An unused border disables every group, whatever the shape.
  if (!used) return enabling;
  enabling.line = true;
  enabling.rings = shape_index != kPolygonsIndex;
  // Combo indexes are compared with stored shape values here, which holds because indexes 0-4
  // equal the stored ring shapes.
  enabling.corner_size = shape_index == model::Border::kShapeCornerEllipse ||
                         shape_index == model::Border::kShapeCornerSlash;
  enabling.slash = shape_index == model::Border::kShapeCornerSlash;
  enabling.polygon = shape_index == kPolygonsIndex;
  return enabling;
}

}  // namespace vellumora::editors
