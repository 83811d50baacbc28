/*
 * Moves the whole common-properties group to or from a file in a fixed order and maps the
 * selected-item number onto one of its members. Transfer stops at the first part that fails, so
 * later parts keep whatever they held before.
 */
#include "model/CommonProps.h"

#include "util/FieldTransfer.h"

namespace vellumora::model {

bool CommonProps::Transfer(util::Win32File& file, util::TransferDirection direction,
                           int32_t version) {
  if (!border.Transfer(file, direction, version)) return false;
  if (!bkgnd.Transfer(file, direction, version)) return false;
  for (Mark& mark : marks) {
    if (!mark.Transfer(file, direction, version)) return false;
  }
  for (Image& image : images) {
    if (!image.Transfer(file, direction, version)) return false;
  }
  return util::TransferInt32(file, selected_item, direction);
}

int32_t CommonProps::IndexOfImage(const Image* image) const {
  for (int32_t i = 0; i < kItems; ++i) {
    // Compares addresses, so an equal copy of an image held elsewhere still gives -1.
    if (image == &images[i]) return i;
  }
  return -1;
}

bool CommonProps::GetSelected(Border*& border_out, Bkgnd*& bkgnd_out, Image*& image_out,
                              Mark*& mark_out) {
  // All four are cleared first, so a caller can tell which one was set.
  border_out = nullptr;
  bkgnd_out = nullptr;
  image_out = nullptr;
  mark_out = nullptr;
  if (selected_item == kSelectBorder) {
    border_out = &border;
  } else if (selected_item == kSelectBackground) {
    bkgnd_out = &bkgnd;
  } else if (selected_item >= kSelectImage1 && selected_item < kSelectMark1) {
    image_out = &images[selected_item - kSelectImage1];
  } else if (selected_item >= kSelectMark1 && selected_item < kSelectMark1 + kItems) {
    mark_out = &marks[selected_item - kSelectMark1];
  } else {
    return false;
  }
  return true;
}

}  // namespace vellumora::model
