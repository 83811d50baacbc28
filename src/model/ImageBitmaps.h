#pragma once

#include <span>

#include "model/Image.h"
#include "util/Dib.h"

namespace vellumora::model {

// Loads the bitmap of one of the four image records into the matching Dib (same index). An
// image that is not used, has no file name, or whose file fails the bitmap checks leaves its
// Dib empty. A record that is not one of the four is ignored. Returns whether a bitmap loaded.
bool LoadImageBitmap(const Image& image, std::span<util::Dib, 4> dibs,
                     std::span<const Image, 4> images);

}  // namespace vellumora::model
