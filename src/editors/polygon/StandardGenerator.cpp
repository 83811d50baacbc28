#include "editors/polygon/StandardGenerator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "editors/polygon/GeneratorMath.h"

namespace vellumora::editors {
namespace {

using namespace generator;

struct SideTeeth {
  int32_t count = 1;
  int32_t depth = 1;
  int32_t separation = 0;
  int32_t degree = 10;
  bool use = true;
};

SideTeeth Side(const settings::PolygonLibStandard& standard, int32_t side) {
  const size_t i = static_cast<size_t>(side);
  return SideTeeth{std::clamp(standard.count[i], 1, 100), std::clamp(standard.depth[i], 1, 254),
                   std::clamp(standard.separation[i], 0, 99),
                   std::clamp(standard.degree[i], 10, 170), standard.use[i]};
}

// One edge running along u from a to b, the other coordinate v. Teeth stand out from the inner
// line towards the outer one (the grid's edge).
class Edge {
 public:
  Edge(PolygonPointList& points, bool horizontal, int32_t a, int32_t b, const SideTeeth& teeth,
       int32_t steps)
      : points_(points), horizontal_(horizontal), a_(a), b_(b), teeth_(teeth), steps_(steps) {
    const int32_t d = teeth.depth * 257;
    // Along +u: the top edge (outer line 0) or the right edge (outer line the grid's end).
    const bool forward = a < b;
    outer_ = horizontal ? (forward ? 0 : kMax) : (forward ? kMax : 0);
    inner_ = outer_ == 0 ? d : kMax - d;
    amp_ = forward ? d : -d;
  }

  void Generate(int32_t shape) {
    if (!teeth_.use) {
      Point(b_, outer_);
      return;
    }
    switch (shape) {
      case kStandardSine:
        Sine();
        break;
      case kStandardTrapezium:
        Trapezium();
        break;
      case kStandardTriangle:
        Triangle();
        break;
      case kStandardRound:
        Round();
        break;
      default:
        Rectangle();
        break;
    }
  }

 private:
  void Point(double u, double v) {
    if (horizontal_)
      points_.AppendPoint(Trunc(u), Trunc(v));
    else
      points_.AppendPoint(Trunc(v), Trunc(u));
  }
  // Ends the edge exactly on b.
  void EndOnB() {
    if (horizontal_)
      points_.ReplaceLast(b_, inner_);
    else
      points_.ReplaceLast(inner_, b_);
  }
  double Sep() const { return teeth_.separation * 0.01; }
  double Pitch(double s) const { return (static_cast<double>(b_) - a_) / (teeth_.count - s); }

  void Rectangle() {
    const int32_t count = std::max(teeth_.count, 2);
    const double s = std::max(teeth_.separation, 2) * 0.01;
    const double pitch = (static_cast<double>(b_) - a_) / (count - s);
    const double tooth = (1 - s) * pitch;
    double u = a_;
    for (int32_t i = 0; i < count; ++i, u += pitch) {
      Point(Trunc(u), inner_);
      Point(Trunc(u), outer_);
      Point(Trunc(u + tooth), outer_);
      Point(Trunc(u + tooth), inner_);
    }
  }

  // Teeth whose corners lie one `fraction` of a tooth's width after another, each on the
  // outer line or on the inner one; the last corner is then moved onto b.
  void Corners(double fraction, std::initializer_list<bool> on_outer) {
    const double s = Sep();
    const double pitch = Pitch(s);
    const double seg = (1 - s) * pitch * fraction;
    double u = a_;
    for (int32_t i = 0; i < teeth_.count; ++i, u += pitch) {
      double corner = u;
      for (bool outer : on_outer) {
        Point(Trunc(corner), outer ? outer_ : inner_);
        corner += seg;
      }
    }
    EndOnB();
  }
  void Trapezium() { Corners(0.3333333333333333, {false, true, true, false}); }
  void Triangle() { Corners(0.5, {false, true, false}); }

  // The v of a point on a wave of the edge: inner moved out by amount (horizontal edges count
  // v downwards, so out is minus there).
  double Out(double amount) const { return horizontal_ ? inner_ - amount : inner_ + amount; }

  void Sine() {
    const double s = Sep();
    const double pitch = (static_cast<double>(b_) - a_) / (teeth_.count - (1 - s) * 0.5 - s);
    int32_t n = std::min(steps_, 21);
    if (n % 2 != 0) --n;
    n = std::max(n, 2);
    const double dtheta = kTwoPi / n;
    const double du = (1 - s) * pitch / n;
    double start = a_;
    for (int32_t tooth = 0; tooth < teeth_.count; ++tooth, start += pitch) {
      const int32_t shown = tooth + 1 < teeth_.count ? n + 1 : n / 2 + 1;
      double u = start, theta = 0;
      for (int32_t i = 0; i < shown; ++i, u += du, theta += dtheta)
        Point(Trunc(u), Trunc(Out(std::sin(theta) * amp_)));
    }
    if (teeth_.separation != 0)
      Point(b_, inner_);
    else
      EndOnB();
  }

  void Round() {
    const double s = Sep();
    const double pitch = Pitch(s);
    const double w = (1 - s) * pitch * 0.5;
    const int32_t n = std::max(std::min(steps_, 21), 1);
    const double phi = teeth_.degree * 0.017453292519943295;
    const double dtheta = (kTwoPi - 2 * phi) / n;
    const double r = amp_ / (std::cos(phi) + 1);
    const double h = r * std::cos(phi);
    const double ru = teeth_.degree > 90 ? w / std::sin(phi) : w;
    double start = a_;
    for (int32_t tooth = 0; tooth < teeth_.count; ++tooth, start += pitch) {
      const double c = start + w;
      double theta = phi - 1.5707963267948966;
      for (int32_t i = 0; i <= n; ++i, theta += dtheta)
        Point(Trunc(c - ru * std::cos(theta)), Trunc(Out(h + r * std::sin(theta))));
    }
    Point(b_, inner_);
  }

  PolygonPointList& points_;
  bool horizontal_;
  int32_t a_, b_;
  SideTeeth teeth_;
  int32_t steps_;
  int32_t outer_ = 0;
  int32_t inner_ = 0;
  double amp_ = 0;
};

}  // namespace

PolygonPointList GenerateStandard(const settings::PolygonLibStandard& standard) {
  const SideTeeth left = Side(standard, kSideLeft);
  const SideTeeth top = Side(standard, kSideTop);
  const SideTeeth right = Side(standard, kSideRight);
  const SideTeeth bottom = Side(standard, kSideBottom);
  // The inner lines the teeth stand on; a side without teeth runs along the grid's edge.
  const int32_t l = left.use ? left.depth * 257 : 0;
  const int32_t t = top.use ? top.depth * 257 : 0;
  const int32_t r = right.use ? kMax - right.depth * 257 : kMax;
  const int32_t b = bottom.use ? kMax - bottom.depth * 257 : kMax;
  int32_t total = 0;
  for (const SideTeeth* side : {&left, &top, &right, &bottom})
    if (side->use) total += side->count;
  if (total == 0) total = 100;
  const int32_t steps = 960 / total;

  PolygonPointList points;
  Edge(points, true, l, r, top, steps).Generate(standard.selected);
  Edge(points, false, t, b, right, steps).Generate(standard.selected);
  Edge(points, true, r, l, bottom, steps).Generate(standard.selected);
  Edge(points, false, b, t, left, steps).Generate(standard.selected);
  return points;
}

}  // namespace vellumora::editors
