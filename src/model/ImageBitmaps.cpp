/*
 * Finds which of the four records the image is by its address and loads the record's file into the
 * Dib at the same index, clearing that Dib first.
 */
#include "model/ImageBitmaps.h"

#include "util/FixedText.h"

namespace vellumora::model {

bool LoadImageBitmap(const Image& image, std::span<util::Dib, 4> dibs,
                     std::span<const Image, 4> images) {
  for (size_t i = 0; i < images.size(); ++i) {
    // Matched by address, so a copy with equal contents is not found and nothing is cleared.
    if (&images[i] != &image) continue;
    util::Dib& dib = dibs[i];
    dib.Clear();
    if (image.used == 0 || util::FixedTextLength(image.file_name) == 0) return false;
    return dib.Load(image.GetFullPath());
  }
  return false;
}

}  // namespace vellumora::model
