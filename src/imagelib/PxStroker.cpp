#include "imagelib/PxStroker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vellumora::imagelib {
namespace {

constexpr double kPi = std::numbers::pi;

double Area(const PxPolyline& polygon) {
  double area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const PxPointF& a = polygon[i];
    const PxPointF& b = polygon[(i + 1) % polygon.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

// Every polygon turned the same way, so that the winding rule fills their union.
void Orient(PxPolyline* polygon) {
  if (Area(*polygon) < 0) std::reverse(polygon->begin(), polygon->end());
}

int DiscSegments(double radius) { return static_cast<int>(std::clamp(radius * 2, 8.0, 64.0)); }

PxPolyline Disc(PxPointF centre, double radius) {
  const int segments = DiscSegments(radius);
  PxPolyline disc;
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * kPi * i / segments;
    disc.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return disc;
}

// The line without the points that lie within `tolerance` of a chord skipping them: a curve
// cut finer than the pixels it crosses gives a wide pen the same outline from far fewer
// pieces. Each chord keeps the directions that pass within the tolerance of every point it
// skips (and these points no farther out than its end).
PxPolyline Simplified(const PxPolyline& points, double tolerance) {
  for (const PxPointF& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return points;
  }
  if (points.size() < 3) return points;
  PxPolyline out = {points[0]};
  PxPointF anchor = points[0];
  double farthest = 0;
  bool aimed = false;
  double reference = 0, low = 0, high = 0;  // the directions left, about the reference
  auto start = [&](PxPointF p) {
    const double d = std::hypot(p.x - anchor.x, p.y - anchor.y);
    farthest = d;
    aimed = d > tolerance;
    if (!aimed) return;
    reference = std::atan2(p.y - anchor.y, p.x - anchor.x);
    high = std::asin(tolerance / d);
    low = -high;
  };
  for (size_t i = 1; i < points.size(); ++i) {
    const PxPointF p = points[i];
    const double d = std::hypot(p.x - anchor.x, p.y - anchor.y);
    bool fits = d + tolerance >= farthest;
    if (fits && d > tolerance) {
      if (!aimed) {
        start(p);
        continue;
      }
      const double direction =
          std::remainder(std::atan2(p.y - anchor.y, p.x - anchor.x) - reference, 2 * kPi);
      const double half = std::asin(tolerance / d);
      fits = direction >= low && direction <= high;
      if (fits) {
        low = std::max(low, direction - half);
        high = std::min(high, direction + half);
      }
    }
    if (fits) {
      farthest = std::max(farthest, d);
      continue;
    }
    anchor = points[i - 1];
    out.push_back(anchor);
    start(p);
  }
  out.push_back(points.back());
  return out;
}

}  // namespace

int PxStroker::SegmentsFor(double length) {
  if (!std::isfinite(length)) return 8;
  return static_cast<int>(std::clamp(length / 3, 8.0, 512.0));
}

int PxStroker::BezierSegments(PxPointF p0, PxPointF p1, PxPointF p2, PxPointF p3) {
  // Chords of n equal steps of the parameter stay within 3/4 m / n^2 of the curve, m being the
  // larger second difference of the control points.
  const double m = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                            std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
  constexpr double kTolerance = 0.25;
  constexpr double kMost = 16;
  if (!std::isfinite(m)) return static_cast<int>(kMost);
  return static_cast<int>(std::clamp(std::ceil(std::sqrt(0.75 * m / kTolerance)), 1.0, kMost));
}

PxPolyline PxStroker::Ellipse(double left, double top, double right, double bottom, int segments) {
  const double cx = (left + right) / 2;
  const double cy = (top + bottom) / 2;
  const double rx = (right - left) / 2;
  const double ry = (bottom - top) / 2;
  PxPolyline points;
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * kPi * i / segments;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}

PxPolyline PxStroker::Arc(double left, double top, double right, double bottom, PxPointF start,
                          PxPointF end, bool clockwise, int segments) {
  const double cx = (left + right) / 2;
  const double cy = (top + bottom) / 2;
  const double rx = (right - left) / 2;
  const double ry = (bottom - top) / 2;
  // Angles as seen on a screen whose y runs down: counterclockwise is towards smaller y.
  const double a0 = std::atan2(-(start.y - cy) * std::abs(rx), (start.x - cx) * std::abs(ry));
  const double a1 = std::atan2(-(end.y - cy) * std::abs(rx), (end.x - cx) * std::abs(ry));
  double sweep = clockwise ? a0 - a1 : a1 - a0;
  while (sweep <= 0) sweep += 2 * kPi;
  if (!std::isfinite(sweep)) sweep = 2 * kPi;
  const int n = std::max(2, static_cast<int>(segments * sweep / (2 * kPi)) + 1);
  PxPolyline points;
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (clockwise ? -sweep : sweep) * i / n;
    points.push_back({cx + std::abs(rx) * std::cos(a), cy - std::abs(ry) * std::sin(a)});
  }
  return points;
}

void PxStroker::Bezier(PxPointF p0, PxPointF p1, PxPointF p2, PxPointF p3, int segments,
                       PxPolyline* out) {
  for (int i = 1; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    out->push_back(
        {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
}

uint64_t PxStroker::Outline(const PxPolyline& line, bool closed, double width, Cap cap,
                            uint64_t most_points, std::vector<PxPolyline>* polygons) {
  const double r = width / 2;
  // A quarter of a pixel is out of sight.
  const PxPolyline points = Simplified(line, 0.25);
  const size_t n = points.size();
  if (n == 0 || !(r > 0)) return 0;
  uint64_t made = 0;
  auto add = [&](PxPolyline polygon) {
    made += polygon.size();
    if (made > most_points) return false;
    Orient(&polygon);
    polygons->push_back(std::move(polygon));
    return true;
  };
  // The segments that have a length, with their directions.
  struct Piece {
    PxPointF a, b;
    double ux, uy;
  };
  std::vector<Piece> pieces;
  const size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const PxPointF a = points[i];
    const PxPointF b = points[(i + 1) % n];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!(length > 0) || !std::isfinite(length)) continue;
    pieces.push_back({a, b, (b.x - a.x) / length, (b.y - a.y) / length});
  }
  if (pieces.empty()) {
    // A dot: round, or the joint of a figure that goes nowhere.
    if (closed || cap == Cap::kRound || n > 2) add(Disc(points[0], r));
    return made;
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    PxPointF a = pieces[i].a;
    PxPointF b = pieces[i].b;
    const double nx = -pieces[i].uy * r;
    const double ny = pieces[i].ux * r;
    if (!closed && cap == Cap::kSquare) {
      const double ex = pieces[i].ux * r;
      const double ey = pieces[i].uy * r;
      if (i == 0) a = {a.x - ex, a.y - ey};
      if (i + 1 == pieces.size()) b = {b.x + ex, b.y + ey};
    }
    if (!add({{a.x + nx, a.y + ny},
              {b.x + nx, b.y + ny},
              {b.x - nx, b.y - ny},
              {a.x - nx, a.y - ny}})) {
      return made;
    }
  }
  // Round joints: the segments' outlines meet on the inner side of a turn; on the outer side a
  // wedge of the pen's circle, as wide as the turn, closes the gap between them.
  const double step = 2 * kPi / DiscSegments(r);
  const size_t joints = closed ? pieces.size() : pieces.size() - 1;
  for (size_t i = 0; i < joints; ++i) {
    const Piece& in = pieces[i];
    const Piece& out = pieces[(i + 1) % pieces.size()];
    const double cross = in.ux * out.uy - in.uy * out.ux;
    const double turn = std::atan2(std::abs(cross), in.ux * out.ux + in.uy * out.uy);
    if (!(turn * r > 1e-3)) continue;
    // The outer side is away from the turn; the wedge turns with the line.
    const double side = cross > 0 ? -1 : 1;
    const double sweep = cross > 0 ? turn : -turn;
    const double from = std::atan2(side * in.ux, -side * in.uy);
    const int steps = std::max(1, static_cast<int>(std::ceil(turn / step)));
    const PxPointF v = in.b;
    PxPolyline wedge = {v};
    for (int k = 0; k <= steps; ++k) {
      const double angle = from + sweep * k / steps;
      wedge.push_back({v.x + r * std::cos(angle), v.y + r * std::sin(angle)});
    }
    if (!add(std::move(wedge))) return made;
  }
  if (!closed && cap == Cap::kRound) {
    if (add(Disc(pieces.front().a, r))) add(Disc(pieces.back().b, r));
  }
  return made;
}

namespace {

// Where a pen's pattern stands along a line.
class DashPhase {
 public:
  explicit DashPhase(const std::vector<double>& pattern) : pattern_(pattern) {
    for (double length : pattern) cycle_ += Entry(length);
    left_ = Entry(pattern_[0]);
  }
  bool On() const { return on_; }
  double Left() const { return left_; }
  // Moves on to the next entry of the pattern.
  void Next() {
    index_ = (index_ + 1) % pattern_.size();
    left_ = Entry(pattern_[index_]);
    on_ = !on_;
  }
  // Moves the pattern on by `distance` without cutting anything: whole cycles at once. An
  // entry that ends exactly there stays current, so that the caller still cuts at its end.
  void Skip(double distance) {
    if (distance <= left_) {
      left_ -= distance;
      return;
    }
    distance -= left_;
    Next();
    distance = std::fmod(distance, cycle_);
    while (distance >= left_) {
      distance -= left_;
      Next();
    }
    left_ -= distance;
  }

 private:
  // An entry of zero length would never move the pattern on: it stands for a whole cycle.
  double Entry(double length) const { return length > 0 ? length : total_; }

  const std::vector<double>& pattern_;
  double total_ = [this] {
    double sum = 0;
    for (double length : pattern_) sum += std::max(length, 0.0);
    return sum;
  }();
  double cycle_ = 0;
  size_t index_ = 0;
  double left_ = 0;
  bool on_ = true;
};

PxPointF Along(PxPointF a, PxPointF b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

std::vector<PxPolyline> PxStroker::Dashes(const PxPolyline& points, bool closed,
                                          const std::vector<double>& pattern,
                                          const Window& visible) {
  std::vector<PxPolyline> dashes;
  double total = 0;
  for (double length : pattern) total += std::max(length, 0.0);
  if (pattern.empty() || !(total > 0) || points.size() < 2) {
    dashes.push_back(points);
    if (closed && !points.empty()) dashes.back().push_back(points.front());
    return dashes;
  }
  DashPhase phase(pattern);
  PxPolyline current;
  auto end_dash = [&] {
    if (phase.On() && current.size() > 1) dashes.push_back(std::move(current));
    current.clear();
  };
  const size_t count = closed ? points.size() : points.size() - 1;
  // A line of more dashes than this is drawn solid: no picture needs more.
  constexpr size_t kMaxDashes = 100000;
  for (size_t i = 0; i < count && dashes.size() < kMaxDashes; ++i) {
    const PxPointF a = points[i];
    const PxPointF b = points[(i + 1) % points.size()];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!std::isfinite(length)) continue;
    double t0 = 0;
    double t1 = 0;
    if (!ClipSegmentParameters(a, b, visible.left, visible.top, visible.right, visible.bottom, &t0,
                               &t1)) {
      end_dash();
      phase.Skip(length);
      continue;
    }
    if (t0 > 0) {
      end_dash();
      phase.Skip(length * t0);
    }
    PxPointF at = Along(a, b, t0);
    if (current.empty()) current.push_back(at);
    double run = length * (t1 - t0);
    while (run > phase.Left() && dashes.size() < kMaxDashes) {
      at = Along(at, Along(a, b, t1), phase.Left() / run);
      run -= phase.Left();
      current.push_back(at);
      end_dash();
      current.push_back(at);
      phase.Next();
    }
    phase.Skip(run);
    current.push_back(Along(a, b, t1));
    if (t1 < 1) {
      end_dash();
      phase.Skip(length * (1 - t1));
    }
  }
  if (dashes.size() >= kMaxDashes) {
    dashes.assign(1, points);
    return dashes;
  }
  end_dash();
  return dashes;
}

}  // namespace vellumora::imagelib
