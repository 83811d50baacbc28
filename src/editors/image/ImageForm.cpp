#include "editors/image/ImageForm.h"

namespace vellumora::editors {

ImageForm ShowImage(const model::Image& image) {
  ImageForm form;
  form.used = image.used != 0;
  form.fit = image.fit;
  form.clip = {image.source_rect.left, image.source_rect.top, image.source_rect.right,
               image.source_rect.bottom};
  form.print = {image.print_rect.left, image.print_rect.top, image.print_rect.right,
                image.print_rect.bottom};
  form.transparent = image.transparent != 0;
  return form;
}

ImageEnabling ImageEnableRules(bool used, bool has_bitmap, int32_t fit, bool transparent) {
  ImageEnabling enabling;
  enabling.bitmap_buttons = used;
  if (!used || !has_bitmap) return enabling;
  enabling.fit = true;
  enabling.print_left_top = true;
  enabling.print_right_bottom = fit == model::Image::kFitPrintRect;
  enabling.clip = true;
  enabling.transparent_box = true;
  enabling.colors = transparent;
  return enabling;
}

}  // namespace vellumora::editors
