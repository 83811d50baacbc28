#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/Border.h"
#include "util/ColorRef.h"

namespace vellumora::editors {

// What the border editor's controls hold: numbers as typed, the rest as values. The shape is
// the combo's index: 0-4 the ring shapes, 5 "Polygons" (stored as 0x10000), -1 a stored shape
// the combo does not know (kept as it is).
struct BorderForm {
  bool used = false;
  int32_t shape_index = 0;
  std::string thickness;
  std::string gap;
  std::string count;
  util::ColorRef color = 0;
  std::string corner_width;
  std::string corner_height;
  std::array<bool, 4> slash{};        // top-left, top-right, bottom-left, bottom-right
  std::array<std::string, 4> adjust;  // left, top, right, bottom
  bool adjust_background = false;
  bool adjust_images = false;
  friend bool operator==(const BorderForm&, const BorderForm&) = default;
};

inline constexpr int32_t kPolygonsIndex = 5;

// The combo's items, in index order.
inline constexpr std::array<const char*, 6> kBorderShapeNames = {
    "Rectangle", "Ellipse", "Diamond", "Corner ellipse", "Corner slash at ...", "Polygons"};

int32_t ShapeIndexOf(int32_t shape);

// The controls filled from a record: "%d" for the whole numbers, "%.2f" for the corner.
BorderForm ShowBorder(const model::Border& border);

// Which controls take input. Everything below "Use border" follows it; the rest depends on
// the shape.
struct BorderEnabling {
  bool line = false;         // shape, thickness, colour, adjustments and their two boxes
  bool rings = false;        // gap and count: every shape but Polygons
  bool corner_size = false;  // corner ellipse and corner slash
  bool slash = false;        // corner slash
  bool polygon = false;      // the points and the two polygon editors
  friend bool operator==(const BorderEnabling&, const BorderEnabling&) = default;
};
BorderEnabling BorderEnableRules(bool used, int32_t shape_index);

}  // namespace vellumora::editors
