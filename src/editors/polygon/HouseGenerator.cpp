#include "editors/polygon/HouseGenerator.h"

#include "editors/polygon/GeneratorMath.h"

namespace vellumora::editors {
namespace {

using namespace generator;

// Design units of 20 and 40, on the grid's scale (x 257).
constexpr int32_t kUnit20 = 5140;
constexpr int32_t kUnit40 = 10280;

}  // namespace

PolygonPointList GenerateHouse(const settings::PolygonLibHouse& house) {
  const bool slide = house.flags[0];
  const bool sharp = house.flags[1];
  const bool chimney = house.flags[2];
  const bool thick = house.flags[3];
  const int32_t roof_y = sharp ? 2 * kUnit40 : kUnit40;
  const int32_t apex_x = slide ? 7710 : 32896;
  const int32_t eave_y = roof_y + (thick ? kUnit40 : kUnit20);

  PolygonPointList points;
  points.AppendPoint(0, roof_y);
  points.AppendPoint(apex_x, 0);
  if (chimney) {
    const int32_t w = kMax - apex_x;
    const int32_t c1 = (slide ? 2 * w / 3 : w / 2) - kUnit20;
    const int32_t c2 = c1 + kUnit40;
    const double slope = static_cast<double>(roof_y) / w;
    points.AppendPoint(apex_x + c1, Trunc(c1 * slope));
    points.AppendPoint(apex_x + c1, 0);
    points.AppendPoint(apex_x + c2, 0);
    points.AppendPoint(apex_x + c2, Trunc(c2 * slope));
  }
  points.AppendPoint(kMax, roof_y);
  const int32_t wall_right = kMax - kUnit20;
  switch (house.selected) {
    case 1:  // "sharp edge": the eaves end in a point
      points.AppendPoint(wall_right, eave_y);
      points.AppendPoint(wall_right, kMax);
      points.AppendPoint(kUnit20, kMax);
      points.AppendPoint(kUnit20, eave_y);
      break;
    case 2:  // "Slash edge": the roof runs straight into the walls
      points.AppendPoint(wall_right, kMax);
      points.AppendPoint(kUnit20, kMax);
      break;
    case 3:  // "no edge": walls as wide as the roof
      points.AppendPoint(kMax, kMax);
      points.AppendPoint(0, kMax);
      break;
    default:  // "Normal edge": eaves reaching out on both sides
      points.AppendPoint(kMax, eave_y);
      points.AppendPoint(wall_right, eave_y);
      points.AppendPoint(wall_right, kMax);
      points.AppendPoint(kUnit20, kMax);
      points.AppendPoint(kUnit20, eave_y);
      points.AppendPoint(0, eave_y);
      break;
  }
  return points;
}

}  // namespace vellumora::editors
