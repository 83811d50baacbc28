#include "ShippedShapes.h"

#include <cmath>
#include <numbers>

namespace vellumora::assets {
namespace {

double Dist(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

// Point-in-polygon by crossings, for the star and the arrow.
bool InPolygon(const std::vector<std::pair<double, double>>& points, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const auto [xi, yi] = points[i];
    const auto [xj, yj] = points[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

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
       [](double x, double y) { return y < 0.88 && y > 0.12 && std::abs(x - 0.5) < (y - 0.12) * 0.5; }},
      {"diamond", [](double x, double y) { return std::abs(x - 0.5) + std::abs(y - 0.5) < 0.42; }},
      {"star", [](double x, double y) { return InPolygon(StarPoints(), x, y); }},
      {"heart",
       [](double x, double y) {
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
         return InPolygon({{0.1, 0.4}, {0.55, 0.4}, {0.55, 0.18}, {0.92, 0.5}, {0.55, 0.82},
                           {0.55, 0.6}, {0.1, 0.6}},
                          x, y);
       }},
      {"house",
       [](double x, double y) {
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
