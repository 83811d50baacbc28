#pragma once

#include <cstdint>
#include <string>

namespace vellumora::imagelib {

// A font as a metafile's logical font record describes it.
struct PxMetaFont {
  // Logical units. A negative height is the character height (the em), a positive one the
  // cell height (ascent and descent); 0 asks for the default size. Width 0 keeps the face's
  // own proportions.
  double height = 0;
  double width = 0;
  int escapement = 0;  // tenths of a degree, counterclockwise
  int weight = 400;    // 100 thin .. 400 regular .. 700 bold .. 900 black; 0 regular
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::string face;  // UTF-8
};

}  // namespace vellumora::imagelib
