/*
 * Describes the shipped shapes, pictures and patterns as plain data and functions on a unit
 * square, with no pixels of their own. A shape is a yes/no inside-test, and a picture returns an
 * index into PictureColours() or -1. Each picture tests its parts in a fixed order and the first
 * match wins, so small details are listed before the larger areas they sit on. Each table is built
 * on the first call, kept in a function-local static and handed out by reference.
 */
#include "ShippedShapes.h"

#include <cmath>
#include <numbers>

namespace vellumora::assets {
namespace {

double Dist(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

// Point-in-polygon by crossings, for the star and the arrow.
bool InPolygon(const std::vector<std::pair<double, double>>& points, double x, double y) {
  bool inside = false;
  // j trails i and starts at the last point, so the edge from the last point back to the first is
  // also tested. An edge counts only when it straddles the horizontal line through y, which also
  // keeps yj - yi from being zero. An odd count of crossings to the right of x means the point is
  // inside.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const auto [xi, yi] = points[i];
    const auto [xj, yj] = points[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Ten corners 36 degrees apart, alternating between outer radius 0.45 and inner radius 0.19, start
// pointing straight up from a centre set a little low at (0.5, 0.53). For example, i = 0 gives the
// top tip (0.5, 0.08).
std::vector<std::pair<double, double>> StarPoints() {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 10; ++i) {
    double radius = i % 2 == 0 ? 0.45 : 0.19;
    double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    points.emplace_back(0.5 + radius * std::cos(angle), 0.53 + radius * std::sin(angle));
  }
  return points;
}

}  // namespace

const std::vector<NamedShape>& LibraryShapes() {
  static const std::vector<NamedShape> shapes = {
      {"circle", [](double x, double y) { return Dist(x, y, 0.5, 0.5) < 0.42; }},
      {"square", [](double x, double y) { return x > 0.12 && x < 0.88 && y > 0.12 && y < 0.88; }},
      {"triangle",
       [](double x, double y) {
         // The apex is at (0.5, 0.12) and the half-width grows by 0.5 per unit of y. At the base,
         // y = 0.88, it is 0.38, so the base spans 0.12..0.88.
         return y < 0.88 && y > 0.12 && std::abs(x - 0.5) < (y - 0.12) * 0.5;
       }},
      {"diamond", [](double x, double y) { return std::abs(x - 0.5) + std::abs(y - 0.5) < 0.42; }},
      {"star", [](double x, double y) { return InPolygon(StarPoints(), x, y); }},
      {"heart",
       [](double x, double y) {
         // The curve (u² + v² - 1)³ - u²v³ < 0, scaled so that about ±0.375 of the square maps to
         // ±1. v is negated because y grows downwards.
         double u = (x - 0.5) * 2.667, v = (0.545 - y) * 2.667;
         double a = u * u + v * v - 1;
         return a * a * a - u * u * v * v * v < 0;
       }},
      {"ring",
       [](double x, double y) {
         double d = Dist(x, y, 0.5, 0.5);
         return d < 0.42 && d > 0.26;
       }},
      {"cross",
       [](double x, double y) {
         bool bar = std::abs(x - 0.5) < 0.12 && y > 0.1 && y < 0.9;
         return bar || (std::abs(y - 0.5) < 0.12 && x > 0.1 && x < 0.9);
       }},
      {"arrow",
       [](double x, double y) {
         return InPolygon({{0.1, 0.4},
                           {0.55, 0.4},
                           {0.55, 0.18},
                           {0.92, 0.5},
                           {0.55, 0.82},
                           {0.55, 0.6},
                           {0.1, 0.6}},
                          x, y);
       }},
      {"house",
       [](double x, double y) {
         // At the eaves, y = 0.45, the roof half-width is 1.2 × 0.35 = 0.42, which spans
         // 0.08..0.92 and overhangs the wall's 0.2..0.8. The door is cut only out of the wall.
         bool roof = y > 0.1 && y <= 0.45 && std::abs(x - 0.5) < (y - 0.1) * 1.2;
         bool wall = y > 0.45 && y < 0.9 && x > 0.2 && x < 0.8;
         bool door = x > 0.42 && x < 0.58 && y > 0.62;
         return roof || (wall && !door);
       }},
  };
  return shapes;
}

const std::vector<NamedPattern>& BackgroundPatterns() {
  static const std::vector<NamedPattern> patterns = {
      {"wave_1", {0x00, 0x18, 0x24, 0xC3, 0x00, 0x00, 0x00, 0x00}},
      {"wave_2", {0x18, 0x24, 0x42, 0x81, 0x00, 0x18, 0x24, 0xC3}},
      {"brick", {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},
      {"checker", {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}},
      {"dots", {0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x81, 0x81}},
      {"grid", {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
      {"diagonal", {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},
      {"zigzag", {0x81, 0x42, 0x24, 0x18, 0x00, 0x00, 0x00, 0x00}},
      {"weave", {0xF8, 0x74, 0x22, 0x47, 0x8F, 0x17, 0x22, 0x71}},
      {"scales", {0x18, 0x24, 0x42, 0x81, 0x81, 0x42, 0x24, 0x18}},
  };
  return patterns;
}

}  // namespace vellumora::assets

namespace vellumora::assets {
namespace {

// These indices must follow the order of PictureColours(): the twelve enumerators name its twelve
// entries in turn.
enum PictureColourIndex {
  kYellow,
  kOrange,
  kBrown,
  kLeaf,
  kDarkGreen,
  kPink,
  kSky,
  kCloudGrey,
  kWhite,
  kBlack,
  kRed,
  kBeige,
};

bool InCircle(double x, double y, double cx, double cy, double r) { return Dist(x, y, cx, cy) < r; }

bool InEllipse(double x, double y, double cx, double cy, double a, double b) {
  const double u = (x - cx) / a, v = (y - cy) / b;
  return u * u + v * v < 1;
}

int Sun(double x, double y) {
  const double d = Dist(x, y, 0.5, 0.5);
  if (d < 0.24) return kYellow;
  const double angle = std::atan2(y - 0.5, x - 0.5);
  // |sin 4θ| peaks eight times around a full turn, which gives eight rays in the band from 0.29 to
  // 0.45, apart from the disc.
  if (d > 0.29 && d < 0.45 && std::abs(std::sin(4 * angle)) > 0.85) return kOrange;
  return -1;
}

int Tree(double x, double y) {
  if (InCircle(x, y, 0.5, 0.36, 0.29)) return kLeaf;
  if (x > 0.43 && x < 0.57 && y > 0.55 && y < 0.92) return kBrown;
  return -1;
}

int Flower(double x, double y) {
  // The centre is tested before the petals so that they don't cover it. The five petals sit 72
  // degrees apart, 0.15 from the centre, starting straight up.
  if (InCircle(x, y, 0.5, 0.34, 0.08)) return kYellow;
  for (int i = 0; i < 5; ++i) {
    const double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
    if (InCircle(x, y, 0.5 + 0.15 * std::cos(angle), 0.34 + 0.15 * std::sin(angle), 0.11))
      return kPink;
  }
  if (InEllipse(x, y, 0.64, 0.7, 0.12, 0.05)) return kLeaf;
  if (x > 0.475 && x < 0.525 && y > 0.45 && y < 0.95) return kDarkGreen;
  return -1;
}

int Apple(double x, double y) {
  // The leaf and stem come before the body so they are drawn over the two overlapping red circles.
  if (InEllipse(x, y, 0.64, 0.2, 0.1, 0.05)) return kLeaf;
  if (x > 0.48 && x < 0.53 && y > 0.12 && y < 0.34) return kBrown;
  if (InCircle(x, y, 0.39, 0.59, 0.27) || InCircle(x, y, 0.61, 0.59, 0.27)) return kRed;
  return -1;
}

int Fish(double x, double y) {
  // The pupil must be tested before the larger white disc around it. Otherwise the whole eye would
  // be white.
  if (InCircle(x, y, 0.29, 0.45, 0.025)) return kBlack;
  if (InCircle(x, y, 0.29, 0.45, 0.055)) return kWhite;
  if (InEllipse(x, y, 0.44, 0.5, 0.32, 0.2)) return kSky;
  // The tail's half-height is 0.9 × (x - 0.7), so it widens to about 0.22 at x = 0.94.
  if (x > 0.7 && x < 0.94 && std::abs(y - 0.5) < (x - 0.7) * 0.9) return kSky;
  return -1;
}

int Moon(double x, double y) {
  return InCircle(x, y, 0.5, 0.5, 0.38) && !InCircle(x, y, 0.66, 0.4, 0.32) ? kYellow : -1;
}

int Cloud(double x, double y) {
  const bool puff = InCircle(x, y, 0.33, 0.56, 0.17) || InCircle(x, y, 0.54, 0.45, 0.22) ||
                    InCircle(x, y, 0.73, 0.57, 0.15);
  const bool base = x > 0.33 && x < 0.73 && y > 0.5 && y < 0.73;
  return puff || base ? kCloudGrey : -1;
}

int Mushroom(double x, double y) {
  // The cap is the upper half of the ellipse. The stem starts at y >= 0.52, so the two meet
  // without a gap.
  if (y < 0.52 && InEllipse(x, y, 0.5, 0.52, 0.42, 0.36)) {
    for (auto [cx, cy] : {std::pair{0.36, 0.35}, {0.6, 0.28}, {0.7, 0.44}, {0.45, 0.47}})
      if (InCircle(x, y, cx, cy, 0.06)) return kWhite;
    return kRed;
  }
  if (x > 0.39 && x < 0.61 && y >= 0.52 && y < 0.9) return kBeige;
  return -1;
}

int Smiley(double x, double y) {
  if (!InCircle(x, y, 0.5, 0.5, 0.42)) return -1;
  if (InCircle(x, y, 0.36, 0.39, 0.055) || InCircle(x, y, 0.64, 0.39, 0.055)) return kBlack;
  const double d = Dist(x, y, 0.5, 0.48);
  // The mouth is a band 0.2..0.26 from (0.5, 0.48), kept only below y = 0.58, which leaves the
  // lower arc.
  if (d > 0.2 && d < 0.26 && y > 0.58) return kBlack;
  return kYellow;
}

int Car(double x, double y) {
  // On each wheel the grey hub (radius 0.05) is tested before the black tyre (radius 0.12).
  for (double cx : {0.28, 0.72}) {
    if (InCircle(x, y, cx, 0.7, 0.05)) return kCloudGrey;
    if (InCircle(x, y, cx, 0.7, 0.12)) return kBlack;
  }
  const bool cabin =
      y > 0.27 && y <= 0.46 && x > 0.3 - (y - 0.27) * 0.6 && x < 0.7 + (y - 0.27) * 0.6;
  if (cabin) {
    // The window is inset 0.03 from the cabin's slanted sides. The |x - 0.5| > 0.02 test leaves a
    // pillar that splits it in two.
    const bool window = y > 0.31 && y < 0.45 && std::abs(x - 0.5) > 0.02 &&
                        x > 0.33 - (y - 0.27) * 0.6 && x < 0.67 + (y - 0.27) * 0.6;
    return window ? kSky : kRed;
  }
  // The wheels are centred on the body's lower edge (y = 0.7). Because they are tested first, they
  // cover its corners.
  if (x > 0.08 && x < 0.92 && y > 0.46 && y < 0.7) return kRed;
  return -1;
}

}  // namespace

const std::vector<PictureColour>& PictureColours() {
  static const std::vector<PictureColour> colours = {
      {250, 210, 40},  {240, 130, 30},  {130, 80, 40},  {70, 170, 60},
      {30, 110, 40},   {240, 120, 170}, {90, 170, 230}, {205, 210, 220},
      {255, 255, 254}, {0, 0, 0},       {210, 40, 40},  {235, 215, 170},
  };
  return colours;
}

const std::vector<NamedPicture>& LibraryPictures() {
  static const std::vector<NamedPicture> pictures = {
      {"sun", Sun},   {"tree", Tree},   {"flower", Flower},     {"apple", Apple},   {"fish", Fish},
      {"moon", Moon}, {"cloud", Cloud}, {"mushroom", Mushroom}, {"smiley", Smiley}, {"car", Car},
  };
  return pictures;
}

}  // namespace vellumora::assets
