#pragma once

#include <string>

#include "util/Dib.h"

namespace vellumora::controls {

inline constexpr const char* kCanNotOpenFile = "can not open the file";

// The size line under the image preview: pixels, millimetres at 100 pixels per inch, colours
// (the colour-table size when the header counts its colours, else the bits per pixel) and the
// display scale in percent.
std::string PreviewSizeLine(const util::Dib& dib, double scale);

}  // namespace vellumora::controls
