/*
 * Fills the image editor's controls from an image record and decides which of them take input.
 * ShowImage turns the record's lengths into edit texts, and ImageEnableRules derives each
 * control's enabled state from the use, bitmap, fit and transparency choices.
 */
#include "editors/image/ImageForm.h"

#include "editors/ShownLength.h"

namespace vellumora::editors {

ImageForm ShowImage(const model::Image& image, const ClipEdges& shown_clip) {
  ImageForm form;
  form.used = image.used != 0;
  form.fit = image.fit;
  // The clip texts come from the area the editor shows, not from the record itself.
  for (size_t i = 0; i < form.clip.size(); ++i) form.clip[i] = ShowLength(shown_clip[i]);
  form.print = {ShowLength(image.print_rect.left), ShowLength(image.print_rect.top),
                ShowLength(image.print_rect.right), ShowLength(image.print_rect.bottom)};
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
