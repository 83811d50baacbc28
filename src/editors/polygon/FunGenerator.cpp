/*
 * Generates the Fun tab's outlines on the 0..65024 grid. GenerateFun clamps count and depth,
 * reduces the rotation to less than one turn, and picks an Append function by the selected shape;
 * that function appends points to a fresh PolygonPointList. The circular shapes begin at angle
 * rotation + pi and go round once. The propeller and flowers sample that turn through Sweep at 40
 * points per petal, capped at 1000. The heart and egg are scaled by their own maxima and returned
 * as they are; every other shape is then stretched to touch all four edges.
 */
#include "editors/polygon/FunGenerator.h"

#include <algorithm>
#include <cmath>

#include "editors/polygon/GeneratorMath.h"

namespace vellumora::editors {
namespace {

using namespace generator;

// Walks t from `from` while it stays below `to`, by repeated addition of dt. The number of
// steps is held to what the range allows, so a rotation too large for dt to move t still
// ends.
template <typename Visit>
void Sweep(double from, double to, double dt, int32_t steps, Visit visit) {
  // Two limits end the walk. t < to ends it normally, and the done counter caps it at steps + 1
  // visits when t + dt rounds back to t.
  int32_t done = 0;
  for (double t = from; t < to && done <= steps; t += dt, ++done) visit(t);
}

// Samples t from -1 to 1 in steps of 2 / count. A first pass finds the largest x and |y|, and a
// second pass scales the outline by them.
void AppendHeart(PolygonPointList& points, int32_t count, int32_t depth) {
  // k bulges r away from t = 0. At depth 50, k = 5 and r(0.5) = 0.5 * 3.5 = 1.75, against 0.5 at
  // depth 0.
  const double k = depth * 0.1;
  const double step = 2.0 / count;
  auto r = [k](double t) { return (1 - std::abs(t)) * (1 + k * std::abs(t)); };
  double max_x = 0, max_y = 0;
  for (double t = -1.0; t <= 1.0; t += step) {
    max_x = std::max(max_x, r(t) * std::sin(t));
    max_y = std::max(max_y, std::abs(r(t) * std::cos(t)));
  }
  // x is measured from the centre, so half the grid over max_x puts the widest point on the side
  // edge. At t = -1 and t = 1, r is 0, so both ends meet at (kCentre, 65024).
  const double sx = 65024 / max_x * 0.5;
  const double sy = 65024 / max_y;
  for (double t = -1.0; t <= 1.0; t += step)
    points.AppendPoint(Trunc(kCentre + r(t) * std::sin(t) * sx),
                       Trunc(65024 - r(t) * std::cos(t) * sy));
}

// With rotation 0 the first point is (kCentre, 0), the top middle, because sin(pi) = 0 and cos(pi)
// = -1.
void AppendEquivalent(PolygonPointList& points, int32_t count, double rotation) {
  double a = rotation + kPi;
  const double step = kTwoPi / count;
  for (int32_t i = 0; i < count; ++i, a += step)
    points.AppendPoint(Trunc((std::sin(a) + 1) * kCentre), Trunc((std::cos(a) + 1) * kCentre));
}

// Alternates 2 * count points between the outer circle (even i) and an inner circle whose radius
// shrinks as depth grows. At depth 100 every inner point is the centre itself.
void AppendStar(PolygonPointList& points, int32_t count, int32_t depth, double rotation) {
  count = std::max(count, 4);
  const double inner = (100 - depth) * 325.12;
  double a = rotation + kPi;
  const double step = kTwoPi / (2 * count);
  for (int32_t i = 0; i < 2 * count; ++i, a += step) {
    if (i % 2 == 0)
      points.AppendPoint(Trunc((std::sin(a) + 1) * kCentre), Trunc((std::cos(a) + 1) * kCentre));
    else
      points.AppendPoint(Trunc(std::sin(a) * inner + kCentre),
                         Trunc(std::cos(a) * inner + kCentre));
  }
}

// Builds the right half from top to bottom, stepping x from -3 to 3 by 0.1, then mirrors it about
// the vertical centre line.
void AppendEgg(PolygonPointList& points, int32_t depth) {
  const double k = depth * 0.0033333333333333335;
  // Half the egg's width at height x; near the blunt end the quotient can come out as noise
  // around zero, which counts as zero.
  auto half_width = [k](double x) {
    const double q = (1 - x * x * 0.1111111111111111) * (1 - k * x) / (1 + k * x);
    return std::isfinite(q) && q > 0 ? 2 * std::sqrt(q) : 0.0;
  };
  double max_w = -1.0;
  for (double x = -3.0; x <= 3.0; x += 0.1) max_w = std::max(max_w, half_width(x));
  const double scale = kCentre / max_w;
  // The bound 3.001 keeps the sample near x = 3, which rounding in the repeated additions may push
  // just past 3.0.
  for (double x = -3.0; x <= 3.001; x += 0.1)
    points.AppendPoint(Trunc(kCentre + half_width(x) * scale),
                       Trunc(kCentre - x * 10837.333333333332));
  // The left half mirrors the right one, back up from the bottom.
  for (int32_t i = points.Count() - 1; i >= 1; --i) {
    // The point is copied out before AppendPoint writes into the same list.
    const model::BorderPoint p = points.Points()[static_cast<size_t>(i)];
    points.AppendPoint(65024 - p.x, p.y);
  }
}

// Count 3 gives 120 samples; a count of 25 or more gives the cap of 1000.
int32_t FlowerSteps(int32_t count) { return std::min(40 * count, 1000); }

void AppendPropeller(PolygonPointList& points, int32_t count, int32_t depth, double rotation) {
  const double step = kTwoPi / count;
  const int32_t steps = FlowerSteps(count);
  const double dt = kTwoPi / steps;
  const double amp = depth * 1.8;
  const double from = rotation + kPi;
  Sweep(from, from + kTwoPi, dt, steps, [&](double t) {
    // r falls linearly across each petal's angle, which gives a saw-tooth edge. Depth 0 makes amp
    // 0 and the outline a circle.
    const double r = kCentre - std::fmod(t, step) * amp * 257;
    points.AppendPoint(Trunc(kCentre + r * std::cos(t)), Trunc(kCentre + r * std::sin(t)));
  });
}

void AppendSharpFlower(PolygonPointList& points, int32_t count, int32_t depth, double rotation) {
  const double step = kTwoPi / count;
  const int32_t steps = FlowerSteps(count);
  const double dt = kTwoPi / steps;
  const double a0 = kPi / (2 * count) + rotation + kPi;
  // v grows with the distance of t + a0 from the middle of its petal's angle. Where v peaks, r
  // dips deepest.
  auto v = [&](double t) { return std::abs((std::fmod(t + a0, step) - step / 2) * 257); };
  double max_v = -1.0;
  Sweep(0, kTwoPi, dt, steps, [&](double t) { max_v = std::max(max_v, v(t)); });
  // The deepest dip is 325.12 * depth, so at depth 100 it reaches 32512 and that point sits at the
  // centre.
  const double scale = 325.12 / max_v * depth;
  Sweep(0, kTwoPi, dt, steps, [&](double t) {
    const double r = kCentre - v(t) * scale;
    points.AppendPoint(Trunc(kCentre + r * std::cos(t)), Trunc(kCentre + r * std::sin(t)));
  });
}

void AppendRoundFlower(PolygonPointList& points, int32_t count, int32_t depth, double rotation) {
  const double amp = depth * 0.01;
  const int32_t steps = FlowerSteps(count);
  const double dt = kTwoPi / steps;
  const double a0 = kPi / (2 * count) + rotation;
  auto f = [&](double t) { return 1 + amp * std::cos((t + a0) * count); };
  double max_f = -1.0;
  Sweep(0, kTwoPi, dt, steps, [&](double t) { max_f = std::max(max_f, f(t)); });
  // Dividing by max_f keeps the outermost point at kCentre from the centre.
  const double scale = kCentre / max_f;
  Sweep(0, kTwoPi, dt, steps, [&](double t) {
    const double r = f(t) * scale;
    points.AppendPoint(Trunc(kCentre + r * std::cos(t)), Trunc(kCentre + r * std::sin(t)));
  });
}

}  // namespace

bool FunUsesCount(int32_t shape) { return shape != kFunEgg; }
bool FunUsesRotation(int32_t shape) { return shape != kFunHeart && shape != kFunEgg; }
bool FunUsesDepth(int32_t shape) { return shape != kFunEquivalent; }

PolygonPointList GenerateFun(const settings::PolygonLibFun& fun) {
  // Out-of-range values are held rather than rejected: a count of 1 becomes 3, and a depth of 150
  // becomes 100.
  const int32_t count = std::clamp(fun.count, 3, 100);
  const int32_t depth = std::clamp(fun.depth, 0, 100);
  // The rotation is an angle: whole turns are taken off, or a large one would leave no room
  // for the small steps of the sweeps.
  double rotation = std::fmod(fun.rotation * 0.005555555555555556, kTwoPi);
  // fmod of an infinite rotation gives NaN, which would spoil every sin and cos; such a rotation
  // becomes 0.
  if (!std::isfinite(rotation)) rotation = 0.0;
  PolygonPointList points;
  switch (fun.selected) {
    case kFunEquivalent:
      AppendEquivalent(points, count, rotation);
      break;
    case kFunStar:
      AppendStar(points, count, depth, rotation);
      break;
    case kFunEgg:
      AppendEgg(points, depth);
      return points;
    case kFunPropeller:
      AppendPropeller(points, count, depth, rotation);
      break;
    case kFunSharpFlower:
      AppendSharpFlower(points, count, depth, rotation);
      break;
    case kFunRoundFlower:
      AppendRoundFlower(points, count, depth, rotation);
      break;
    // Any selected value not listed above, kFunHeart included, draws the heart.
    default:
      AppendHeart(points, count, depth);
      return points;
  }
  points.StretchToEdges(kCentre, kCentre);
  return points;
}

}  // namespace vellumora::editors
