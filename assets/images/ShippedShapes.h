#pragma once

// Shapes for the shipped bitmaps, as inside-tests on a square of side 1 (x to the right, y
// downwards, both 0..1), so one definition serves the 32-pixel library tiles and the larger
// group images alike.

#include <functional>
#include <string>
#include <vector>

namespace vellumora::assets {

struct NamedShape {
  std::string name;
  std::function<bool(double x, double y)> inside;
};

// The shapes in the order the library's tile columns use them.
const std::vector<NamedShape>& LibraryShapes();

// Pictures of several colours on the same square: colour(x, y) is an index into
// PictureColours(), or -1 where the ground shows.
struct PictureColour {
  unsigned char red, green, blue;
};
struct NamedPicture {
  std::string name;
  std::function<int(double x, double y)> colour;
};
const std::vector<PictureColour>& PictureColours();
// The pictures in the order of the library's last tile row.
const std::vector<NamedPicture>& LibraryPictures();

// 8 x 8 pattern rows: bit 7 is the left pixel; a set bit is drawn in the pattern's fore colour.
struct NamedPattern {
  std::string name;
  unsigned char rows[8];
};
const std::vector<NamedPattern>& BackgroundPatterns();

}  // namespace vellumora::assets
