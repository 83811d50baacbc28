/*
 * Replays device-context records onto a raster canvas. A State holds the mapping mode, window and
 * viewport, world transform, pen, brush, font, clip, current position and flags, and Save/Restore
 * keep a stack of these states. Transform composes the page mapping, the world transform and the
 * output scaling into one cached affine, and every setter clears transform_valid_ so the cache is
 * rebuilt. Drawing calls map logical points through ToDevice. Inside a path they append figures;
 * otherwise they fill and then stroke through the canvas, after Prepare pushes the clip, ROP2 and
 * background. Work is charged to the canvas budget throughout, and painting steps stop once a
 * charge fails.
 */
#include "imagelib/PxMetafileDc.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "imagelib/PxFontRasterizer.h"
#include "imagelib/PxMetaTextPainter.h"
#include "imagelib/PxPackedDib.h"

namespace vellumora::imagelib {
namespace {

// Saves beyond this depth are dropped, and Restore indexes only the kept entries.
constexpr int kMaxSavedStates = 1024;
// Work (see PxRasterCanvas) of a figure mapped and handed on, of each of its points read and
// mapped, of each point a curve's arithmetic makes, of a dash cut out of a line, and of a clip
// region's row and run visited when regions are made, copied, moved or combined.
constexpr uint64_t kWorkPerFigure = 48;
constexpr uint64_t kWorkPerMappedPoint = 8;
constexpr uint64_t kWorkPerCurvePoint = 16;
constexpr uint64_t kWorkPerDash = 64;
constexpr uint64_t kWorkPerClipRow = 64;
constexpr uint64_t kWorkPerClipSpan = 20;
// Work of each pixel of a bitmap unpacked from a record.
constexpr uint64_t kWorkPerUnpackedPixel = 2;
// Work of each point of a wide line's outline, made.
constexpr uint64_t kWorkPerOutlinePoint = 40;
// A path that grows beyond this is left incomplete: no picture needs more points.
constexpr size_t kMaxPathPoints = size_t{1} << 22;

enum MapMode {
  kText = 1,
  kLoMetric = 2,
  kHiMetric = 3,
  kLoEnglish = 4,
  kHiEnglish = 5,
  kTwips = 6,
  kIsotropic = 7,
  kAnisotropic = 8,
};

enum PenStyle { kSolid = 0, kDash = 1, kDot = 2, kDashDot = 3, kDashDotDot = 4, kNullPen = 5 };

// Millimetres of one logical unit in the metric and English modes.
double MillimetresPerUnit(int mode) {
  // The default case serves kTwips, 1/1440 inch; kLoEnglish is 0.01 inch = 0.254 mm.
  switch (mode) {
    case kLoMetric:
      return 0.1;
    case kHiMetric:
      return 0.01;
    case kLoEnglish:
      return 0.254;
    case kHiEnglish:
      return 0.0254;
    default:
      return 25.4 / 1440;
  }
}

// Replaces NaN or infinity with 0.
double Finite(double v) { return std::isfinite(v) ? v : 0; }

}  // namespace

PxMetafileDc::PxMetafileDc(PxRasterCanvas* canvas) : canvas_(canvas) {}

PxMetafileDc::~PxMetafileDc() = default;

// output_ is a scale and offset applied after the page mapping (see Transform); pixels_per_mm_
// scales the metric and English modes.
void PxMetafileDc::SetOutput(double scale_x, double scale_y, double offset_x, double offset_y,
                             double pixels_per_mm_x, double pixels_per_mm_y) {
  output_[0] = scale_x;
  output_[1] = scale_y;
  output_[2] = offset_x;
  output_[3] = offset_y;
  pixels_per_mm_[0] = pixels_per_mm_x;
  pixels_per_mm_[1] = pixels_per_mm_y;
  transform_valid_ = false;
}

// After this, SetMapMode and the viewport setters are ignored and Transform drops output_, so the
// window fills the raster. A window of 1000 x 500 on a 200 x 100 canvas maps at 0.2 on both axes.
void PxMetafileDc::MapWindowToRaster() {
  window_to_raster_ = true;
  state_.map_mode = kAnisotropic;
  state_.viewport[0] = state_.viewport[1] = 0;
  state_.viewport[2] = canvas_->Width();
  state_.viewport[3] = canvas_->Height();
  transform_valid_ = false;
}

bool PxMetafileDc::SpendOnBitmap(const uint8_t* info, size_t info_size) {
  // Charges the bitmap's stored pixels before unpacking; a false result means the budget cannot
  // pay for it.
  return canvas_->SpendWork(PxPackedDib::StoredPixels(info, info_size) * kWorkPerUnpackedPixel);
}

// --- State ---

void PxMetafileDc::SetMapMode(int mode) {
  // Out-of-range modes and any change while the window is pinned to the raster are ignored.
  if (window_to_raster_ || mode < kText || mode > kAnisotropic) return;
  state_.map_mode = mode;
  transform_valid_ = false;
}

void PxMetafileDc::SetWindowOrg(double x, double y) {
  state_.window[0] = x;
  state_.window[1] = y;
  transform_valid_ = false;
}

void PxMetafileDc::SetWindowExt(double x, double y) {
  if (x == 0 || y == 0) return;  // refused, as the platform refuses it
  state_.window[2] = x;
  state_.window[3] = y;
  transform_valid_ = false;
}

void PxMetafileDc::SetViewportOrg(double x, double y) {
  if (window_to_raster_) return;
  state_.viewport[0] = x;
  state_.viewport[1] = y;
  transform_valid_ = false;
}

void PxMetafileDc::SetViewportExt(double x, double y) {
  // Pinned viewports ignore the call, and zero extents are refused as in SetWindowExt.
  if (window_to_raster_ || x == 0 || y == 0) return;
  state_.viewport[2] = x;
  state_.viewport[3] = y;
  transform_valid_ = false;
}

void PxMetafileDc::OffsetWindowOrg(double dx, double dy) {
  // Goes through SetWindowOrg, which clears the cached transform.
  SetWindowOrg(state_.window[0] + dx, state_.window[1] + dy);
}

void PxMetafileDc::OffsetViewportOrg(double dx, double dy) {
  SetViewportOrg(state_.viewport[0] + dx, state_.viewport[1] + dy);
}

void PxMetafileDc::ScaleWindowExt(double x_num, double x_den, double y_num, double y_den) {
  // Zero denominators are ignored, and a zero result is refused by SetWindowExt.
  if (x_den == 0 || y_den == 0) return;
  SetWindowExt(state_.window[2] * x_num / x_den, state_.window[3] * y_num / y_den);
}

void PxMetafileDc::ScaleViewportExt(double x_num, double x_den, double y_num, double y_den) {
  if (x_den == 0 || y_den == 0) return;
  SetViewportExt(state_.viewport[2] * x_num / x_den, state_.viewport[3] * y_num / y_den);
}

void PxMetafileDc::ModifyWorldTransform(const double m[6], int mode) {
  double* w = state_.world;
  // Mode 1 resets to identity, 4 replaces, 2 and 3 multiply; other modes return without touching
  // the cache.
  if (mode == 1) {
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    std::copy(identity, identity + 6, w);
  } else if (mode == 4) {
    std::copy(m, m + 6, w);
  } else if (mode == 2 || mode == 3) {
    // Left multiply: the new transform applies first; right multiply: last.
    const double* first = mode == 2 ? m : w;
    const double* second = mode == 2 ? w : m;
    // Row-vector product first × second, with x' = a·x + c·y + e. First scale 2 (2,0,0,2,0,0) and
    // then translate (1,0,0,1,10,0) gives (2,0,0,2,10,0), so (1,0) goes to (12,0).
    const double r[6] = {first[0] * second[0] + first[1] * second[2],
                         first[0] * second[1] + first[1] * second[3],
                         first[2] * second[0] + first[3] * second[2],
                         first[2] * second[1] + first[3] * second[3],
                         first[4] * second[0] + first[5] * second[2] + second[4],
                         first[4] * second[1] + first[5] * second[3] + second[5]};
    std::copy(r, r + 6, w);
  } else {
    return;
  }
  // Non-finite entries become 0.
  for (int i = 0; i < 6; ++i) w[i] = Finite(w[i]);
  transform_valid_ = false;
}

void PxMetafileDc::Save() {
  // The copied clip pointer shares its region, but CombineClip and OffsetClip build new regions
  // instead of changing it, so saved states keep theirs.
  if (saved_.size() < kMaxSavedStates) saved_.push_back(state_);
}

void PxMetafileDc::Restore(int which) {
  const auto count = static_cast<int64_t>(saved_.size());
  // Negative values count back from the top and positive ones are 1-based: with 3 saved, -1 gives
  // index 2 and 2 gives index 1. The restored entry and every entry above it are dropped.
  const int64_t index = which < 0 ? count + which : int64_t{which} - 1;
  if (index < 0 || index >= count) return;
  state_ = saved_[static_cast<size_t>(index)];
  // A restored state may hold an unpinned viewport and mode, so the pin is reapplied.
  if (window_to_raster_) MapWindowToRaster();
  saved_.resize(static_cast<size_t>(index));
  transform_valid_ = false;
}

// --- Mapping ---

const PxMetafileDc::Affine& PxMetafileDc::Transform() {
  if (transform_valid_) return transform_;
  const State& s = state_;
  // Page to device.
  double sx = 1;
  double sy = 1;
  // Logical y grows upwards in these modes, hence the negated sy: kHiMetric at 4 px/mm gives sx
  // 0.04 and sy -0.04.
  if (s.map_mode >= kLoMetric && s.map_mode <= kTwips) {
    sx = MillimetresPerUnit(s.map_mode) * pixels_per_mm_[0];
    sy = -MillimetresPerUnit(s.map_mode) * pixels_per_mm_[1];
  } else if (s.map_mode == kIsotropic || s.map_mode == kAnisotropic) {
    sx = s.viewport[2] / s.window[2];
    sy = s.viewport[3] / s.window[3];
    // Isotropic keeps both signs but uses the smaller magnitude: a 200 x 100 viewport over a 1000
    // x 1000 window gives 0.2 and 0.1, then 0.1 on both axes.
    if (s.map_mode == kIsotropic) {
      const double scale = std::min(std::abs(sx), std::abs(sy));
      sx = std::copysign(scale, sx);
      sy = std::copysign(scale, sy);
    }
  }
  const double ox = window_to_raster_ ? 1 : output_[0];
  const double oy = window_to_raster_ ? 1 : output_[1];
  const double tx = window_to_raster_ ? 0 : output_[2];
  const double ty = window_to_raster_ ? 0 : output_[3];
  // raster = o * ((world(p) - window origin) * s + viewport origin) + t
  const double* w = s.world;
  Affine m;
  m.a = ox * sx * w[0];
  m.b = oy * sy * w[1];
  m.c = ox * sx * w[2];
  m.d = oy * sy * w[3];
  // The window origin is subtracted after the world translation; for window origin 100, sx 0.5, no
  // world offset, viewport 0 and unit output, e = -50.
  m.e = ox * (sx * (w[4] - s.window[0]) + s.viewport[0]) + tx;
  m.f = oy * (sy * (w[5] - s.window[1]) + s.viewport[1]) + ty;
  transform_ = m;
  transform_valid_ = true;
  return transform_;
}

PxPolyline PxMetafileDc::ToDevice(const PxPolyline& points) {
  // Charges the figure and its points before mapping them.
  canvas_->SpendWork(kWorkPerFigure + points.size() * kWorkPerMappedPoint);
  const Affine& m = Transform();
  PxPolyline out;
  out.reserve(points.size());
  for (const PxPointF& p : points) out.push_back(m.Apply(p));
  return out;
}

double PxMetafileDc::DeviceLength(double logical) {
  const Affine& m = Transform();
  // Scales by the square root of the determinant's magnitude, the mean of both axis scales: a 2, d
  // 8 gives 4, so logical 3 becomes 12.
  return logical * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

int PxMetafileDc::CurveSegments(double left, double top, double right, double bottom) {
  // The box is mapped first so the segment count follows device size, not logical units.
  const PxPolyline box = ToDevice({{left, top}, {right, bottom}});
  const int segments =
      PxStroker::SegmentsFor(3.2 * (std::abs(box[1].x - box[0].x) + std::abs(box[1].y - box[0].y)));
  canvas_->SpendWork(static_cast<uint64_t>(segments) * kWorkPerCurvePoint);
  return segments;
}

int PxMetafileDc::BezierSegments(PxPointF p0, PxPointF p1, PxPointF p2, PxPointF p3) {
  const Affine& m = Transform();
  const int segments =
      PxStroker::BezierSegments(m.Apply(p0), m.Apply(p1), m.Apply(p2), m.Apply(p3));
  canvas_->SpendWork(static_cast<uint64_t>(segments) * kWorkPerCurvePoint);
  return segments;
}

void PxMetafileDc::Prepare() {
  // Prepare must precede every canvas paint, as state changes reach the canvas only here.
  canvas_->SetClip(state_.clip.get());
  canvas_->SetRop2(state_.rop2);
  canvas_->SetBackground(state_.background, state_.opaque);
}

// --- Figures ---

void PxMetafileDc::Stroke(const std::vector<Figure>& figures) {
  const PxMetaPen& pen = state_.pen;
  if (pen.style == kNullPen || !canvas_->BudgetLeft()) return;
  Prepare();
  // A pen wider than the raster covers it whatever its width.
  const double width = pen.width == 0 ? 0
                                      : std::min(std::abs(DeviceLength(pen.width)),
                                                 2.0 * (canvas_->Width() + canvas_->Height()));
  // Styles above kDashDotDot other than 8 are drawn solid; the null pen has already returned.
  const int style = pen.style <= kDashDotDot || pen.style == 8 ? pen.style : kSolid;
  // Below 1.5 pixels the canvas draws the line with its style directly, without an outline.
  if (width < 1.5) {
    for (const Figure& f : figures) {
      if (!f.points.empty()) canvas_->DrawThinLine(f.points, f.closed, pen.colour, style);
    }
    return;
  }
  std::vector<double> pattern;
  // Alternating on and off lengths in multiples of the width: a dash at width 4 is 12 on and 4
  // off.
  switch (style) {
    case kDash:
      pattern = {3 * width, width};
      break;
    case kDot:
      pattern = {width, width};
      break;
    case kDashDot:
      pattern = {3 * width, width, width, width};
      break;
    case kDashDotDot:
      pattern = {3 * width, width, width, width, width, width};
      break;
    default:
      break;
  }
  std::vector<PxPolyline> polygons;
  // Every point of the outline costs work and memory before a pixel is painted: it is paid
  // for as it is made, and a stroke the budget cannot pay for is left out.
  auto add_outline = [&](const PxPolyline& points, bool closed) {
    // Limits the outline to the points the remaining budget can pay for.
    const uint64_t most = canvas_->WorkLeft() / kWorkPerOutlinePoint;
    const uint64_t made = PxStroker::Outline(points, closed, width, pen.cap, most, &polygons);
    // Stopped short of the whole outline, it costs more than is left.
    return canvas_->SpendWork(made * kWorkPerOutlinePoint);
  };
  // Dashes beyond the pen's reach of the raster cannot be seen.
  const double reach = width + 2;
  const PxStroker::Window visible{-reach, -reach, canvas_->Width() + reach,
                                  canvas_->Height() + reach};
  for (const Figure& f : figures) {
    if (pattern.empty()) {
      if (!add_outline(f.points, f.closed)) return;
      continue;
    }
    const std::vector<PxPolyline> dashes = PxStroker::Dashes(f.points, f.closed, pattern, visible);
    if (!canvas_->SpendWork(dashes.size() * kWorkPerDash)) return;
    for (const PxPolyline& dash : dashes) {
      if (!add_outline(dash, false)) return;
    }
  }
  PxBrushPaint ink;
  ink.colour = pen.colour;
  // All pieces fill as one set with the winding rule, so overlapping dash and join outlines form a
  // union and even-odd cannot cancel them.
  canvas_->FillPolygons(polygons, true, ink);
}

void PxMetafileDc::Fill(const std::vector<Figure>& figures, bool winding) {
  std::vector<PxPolyline> polygons;
  for (const Figure& f : figures) polygons.push_back(f.points);
  Prepare();
  canvas_->FillPolygons(polygons, winding, state_.brush);
}

void PxMetafileDc::AddToPath(const PxPolyline& device, bool closed) {
  // A figure that would pass the limit is dropped whole; a smaller later one may still fit.
  if (path_points_ + device.size() > kMaxPathPoints) return;
  path_points_ += device.size();
  path_.push_back({device, closed});
}

void PxMetafileDc::Shape(const PxPolyline& logical, bool closed, bool fill) {
  if (logical.empty()) return;
  const PxPolyline device = ToDevice(logical);
  if (in_path_) {
    AddToPath(device, closed);
    return;
  }
  const std::vector<Figure> figures = {{device, closed}};
  // Fill goes first so the stroke lies on top.
  if (fill) Fill(figures, state_.winding);
  Stroke(figures);
}

// --- Drawing ---

void PxMetafileDc::MoveTo(PxPointF p) {
  state_.position = p;
  // In a path, a move starts a one-point figure that LineTo then extends.
  if (in_path_) AddToPath(ToDevice({p}), false);
}

void PxMetafileDc::LineTo(PxPointF p) {
  if (in_path_) {
    // Starts a figure at the current position when there is none or the last one is closed.
    if (path_.empty() || path_.back().closed) AddToPath(ToDevice({state_.position}), false);
    canvas_->SpendWork(kWorkPerMappedPoint);
    const PxPointF device = Transform().Apply(p);
    // Beyond the limit, single points are skipped while the position still advances.
    if (path_points_ < kMaxPathPoints) {
      path_.back().points.push_back(device);
      ++path_points_;
    }
  } else {
    // Outside a path the segment is drawn as an open two-point line.
    Shape({state_.position, p}, false, false);
  }
  state_.position = p;
}

void PxMetafileDc::Polyline(const PxPolyline& points) { Shape(points, false, false); }

void PxMetafileDc::PolylineTo(const PxPolyline& points) {
  if (points.empty()) return;
  // Each point goes through LineTo, so the position ends at the last point.
  for (const PxPointF& p : points) LineTo(p);
}

void PxMetafileDc::Polygons(const std::vector<PxPolyline>& polygons) {
  if (in_path_) {
    for (const PxPolyline& p : polygons) AddToPath(ToDevice(p), true);
    return;
  }
  std::vector<Figure> figures;
  for (const PxPolyline& p : polygons) {
    // Outside a path, empty polygons are skipped; the fill covers all figures together.
    if (!p.empty()) figures.push_back({ToDevice(p), true});
  }
  Fill(figures, state_.winding);
  Stroke(figures);
}

void PxMetafileDc::Polylines(const std::vector<PxPolyline>& lines) {
  for (const PxPolyline& line : lines) Polyline(line);
}

void PxMetafileDc::PolyBezier(const PxPolyline& points, bool from_current) {
  PxPolyline line;
  size_t i = 0;
  // The start is either the current position or the first point. Each further triple is control,
  // control, end: 7 points give p0 and then curves p1..p3 and p4..p6. A tail of fewer than three
  // points is ignored.
  if (from_current) {
    line.push_back(state_.position);
  } else if (!points.empty()) {
    line.push_back(points[i++]);
  }
  if (line.empty()) return;
  for (; i + 2 < points.size(); i += 3) {
    PxStroker::Bezier(line.back(), points[i], points[i + 1], points[i + 2],
                      BezierSegments(line.back(), points[i], points[i + 1], points[i + 2]), &line);
  }
  if (from_current) {
    // The first point is the current position itself, so it is left out; PolylineTo then moves the
    // position to the curve's end.
    PolylineTo(PxPolyline(line.begin() + 1, line.end()));
  } else {
    Polyline(line);
  }
}

void PxMetafileDc::PolyDraw(const PxPolyline& points, const std::vector<uint8_t>& types) {
  std::vector<Figure> figures;
  PxPolyline current = {state_.position};
  // Keeps the last point as the start of the next figure, so a close or move continues from there.
  auto finish = [&](bool closed) {
    if (current.size() > 1) figures.push_back({ToDevice(current), closed});
    current = {current.back()};
  };
  for (size_t i = 0; i < points.size() && i < types.size(); ++i) {
    // Bits 2 and 4 give the kind: 6 is a move, 4 starts a Bezier triple, anything else is a line
    // point.
    const int type = types[i] & 6;
    if (type == 6) {  // move
      finish(false);
      current = {points[i]};
    } else if (type == 4 && i + 2 < points.size()) {
      PxStroker::Bezier(current.back(), points[i], points[i + 1], points[i + 2],
                        BezierSegments(current.back(), points[i], points[i + 1], points[i + 2]),
                        &current);
      i += 2;
    } else {
      current.push_back(points[i]);
    }
    // After a Bezier, i is the triple's end, so its close bit is the one read.
    if ((types[i] & 1) != 0) finish(true);
  }
  finish(false);
  if (!current.empty()) state_.position = current.back();
  if (in_path_) {
    for (const Figure& f : figures) AddToPath(f.points, f.closed);
  } else {
    // Outside a path, only a stroke is drawn, with no fill.
    Stroke(figures);
  }
}

PxPolyline PxMetafileDc::RectanglePoints(double left, double top, double right,
                                         double bottom) const {
  // Corners in the order left-top, right-top, right-bottom, left-bottom.
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

void PxMetafileDc::Rectangle(double left, double top, double right, double bottom) {
  Shape(RectanglePoints(left, top, right, bottom), true, true);
}

void PxMetafileDc::RoundRect(double left, double top, double right, double bottom, double width,
                             double height) {
  // Radii are half the corner ellipse, capped at half the rectangle: width 40 on a rectangle 30
  // wide gives rx 15.
  const double rx = std::min(std::abs(width) / 2, std::abs(right - left) / 2);
  const double ry = std::min(std::abs(height) / 2, std::abs(bottom - top) / 2);
  // Written as !(x > 0) so that NaN radii also fall back to a plain rectangle.
  if (!(rx > 0) || !(ry > 0)) {
    Rectangle(left, top, right, bottom);
    return;
  }
  const double x0 = std::min(left, right), x1 = std::max(left, right);
  const double y0 = std::min(top, bottom), y1 = std::max(top, bottom);
  // A quarter of a full ellipse's segment count, at least 2.
  const int quarter = std::max(2, CurveSegments(0, 0, 2 * rx, 2 * ry) / 4);
  PxPolyline points;
  const double centres[4][2] = {
      {x1 - rx, y0 + ry}, {x0 + rx, y0 + ry}, {x0 + rx, y1 - ry}, {x1 - rx, y1 - ry}};
  // Corner k sweeps angles k·90° to (k+1)·90° about its centre, so the four arcs join end to end,
  // from the x1 edge through y0 and x0 to y1.
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= quarter; ++i) {
      const double a = std::numbers::pi / 2 * (corner + static_cast<double>(i) / quarter);
      points.push_back(
          {centres[corner][0] + rx * std::cos(a), centres[corner][1] - ry * std::sin(a)});
    }
  }
  Shape(points, true, true);
}

void PxMetafileDc::Ellipse(double left, double top, double right, double bottom) {
  Shape(PxStroker::Ellipse(left, top, right, bottom, CurveSegments(left, top, right, bottom)), true,
        true);
}

void PxMetafileDc::Arc(ArcKind kind, double left, double top, double right, double bottom,
                       PxPointF start, PxPointF end) {
  PxPolyline points = PxStroker::Arc(left, top, right, bottom, start, end, state_.clockwise,
                                     CurveSegments(left, top, right, bottom));
  switch (kind) {
    case ArcKind::kArc:
      Shape(points, false, false);
      break;
    case ArcKind::kArcTo:
      // ArcTo first draws a line from the current position to the arc's start and leaves the
      // position at the arc's end.
      LineTo(points.front());
      PolylineTo(points);
      break;
    case ArcKind::kChord:
      Shape(points, true, true);
      break;
    case ArcKind::kPie:
      // A pie closes through the centre of the bounding box.
      points.push_back({(left + right) / 2, (top + bottom) / 2});
      Shape(points, true, true);
      break;
  }
}

void PxMetafileDc::AngleArc(PxPointF centre, double radius, double start_degrees,
                            double sweep_degrees) {
  // The sum is non-finite if any of the three values is.
  if (!std::isfinite(radius + start_degrees + sweep_degrees)) return;
  const double turns = std::clamp(std::abs(sweep_degrees) / 360.0, 0.0, 4.0);
  // The sweep is capped at 4 turns: a 90° sweep where a full ellipse takes 80 segments gives 20 +
  // 1 = 21.
  const int segments =
      std::max(2, static_cast<int>(CurveSegments(0, 0, 2 * radius, 2 * radius) * turns) + 1);
  PxPolyline points;
  for (int i = 0; i <= segments; ++i) {
    const double a = (start_degrees + sweep_degrees * i / segments) * std::numbers::pi / 180;
    points.push_back({centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)});
  }
  // Like ArcTo, joined to the current position, which then ends at the arc's end.
  LineTo(points.front());
  PolylineTo(points);
}

void PxMetafileDc::SetPixel(PxPointF p, uint32_t colour) {
  const PxPointF d = Transform().Apply(p);
  // Points far off the raster are skipped, so the floor fits in int32.
  if (!std::isfinite(d.x) || !std::isfinite(d.y) || std::abs(d.x) > 1e9 || std::abs(d.y) > 1e9) {
    return;
  }
  Prepare();
  canvas_->SetPixel(static_cast<int32_t>(std::floor(d.x)), static_cast<int32_t>(std::floor(d.y)),
                    colour);
}

void PxMetafileDc::PatBlt(double left, double top, double right, double bottom, uint32_t rop) {
  // A blit without a source, using the brush and the ROP.
  StretchBlt(nullptr, nullptr, left, top, right - left, bottom - top, 0, 0, 0, 0, rop, -1);
}

void PxMetafileDc::FillRects(const std::vector<std::array<double, 4>>& rects,
                             const PxBrushPaint& brush) {
  std::vector<PxPolyline> polygons;
  // Uses the given brush rather than the state's.
  for (const auto& r : rects) polygons.push_back(ToDevice(RectanglePoints(r[0], r[1], r[2], r[3])));
  Prepare();
  canvas_->FillPolygons(polygons, false, brush);
}

void PxMetafileDc::StretchBlt(const PxImage* source, const uint8_t* source_alpha, double x,
                              double y, double width, double height, double source_x,
                              double source_y, double source_width, double source_height,
                              uint32_t rop, int alpha) {
  // Both corners are mapped, so width and height turn negative where an axis is flipped.
  const PxPolyline corners = ToDevice({{x, y}, {x + width, y + height}});
  PxRasterCanvas::Transfer t;
  t.source = source;
  t.source_alpha = source_alpha;
  t.source_x = source_x;
  t.source_y = source_y;
  t.source_width = source_width;
  t.source_height = source_height;
  t.x = corners[0].x;
  t.y = corners[0].y;
  t.width = corners[1].x - corners[0].x;
  t.height = corners[1].y - corners[0].y;
  t.rop = rop;
  // The canvas reads the state's brush for ROPs that use a pattern.
  t.brush = &state_.brush;
  t.alpha = alpha;
  Prepare();
  canvas_->Blit(t);
}

// --- Paths ---

void PxMetafileDc::BeginPath() {
  path_.clear();
  path_points_ = 0;
  // Only BeginPath clears the widened flag; AbortPath leaves it.
  path_widened_ = false;
  in_path_ = true;
}

void PxMetafileDc::AbortPath() {
  path_.clear();
  path_points_ = 0;
  in_path_ = false;
}

void PxMetafileDc::CloseFigure() {
  if (in_path_ && !path_.empty()) path_.back().closed = true;
}

void PxMetafileDc::FillPath() {
  // A widened path is filled with the winding rule so its overlapping outline polygons join.
  Fill(path_, state_.winding || path_widened_);
  AbortPath();
}

void PxMetafileDc::StrokePath() {
  Stroke(path_);
  AbortPath();
}

void PxMetafileDc::StrokeAndFillPath() {
  Fill(path_, state_.winding || path_widened_);
  Stroke(path_);
  AbortPath();
}

void PxMetafileDc::WidenPath() {
  // At least one pixel wide, even for a width-0 pen.
  const double width = std::max(1.0, std::abs(DeviceLength(state_.pen.width)));
  std::vector<Figure> outline;
  std::vector<PxPolyline> polygons;
  for (const Figure& f : path_) {
    const uint64_t most = canvas_->WorkLeft() / kWorkPerOutlinePoint;
    const uint64_t made =
        PxStroker::Outline(f.points, f.closed, width, state_.pen.cap, most, &polygons);
    // Outlines made before the budget ran out stay in the path.
    if (!canvas_->SpendWork(made * kWorkPerOutlinePoint)) break;
  }
  for (PxPolyline& polygon : polygons) outline.push_back({std::move(polygon), true});
  path_ = std::move(outline);
  path_widened_ = true;
}

// --- Text ---

void PxMetafileDc::TextOut(PxPointF reference, const std::u32string& text,
                           const std::vector<double>& advances, uint32_t options,
                           const std::array<double, 4>* rectangle) {
  constexpr uint32_t kUpdatePosition = 1;
  constexpr uint32_t kOpaque = 2;
  constexpr uint32_t kClipped = 4;
  // The size the platform gives a font of height 0, in pixels.
  constexpr double kDefaultEm = 12;
  if (!canvas_->BudgetLeft()) return;
  const Affine& m = Transform();
  // Lengths of the mapped unit x and y vectors: used for advances, font size, and to map the
  // advance back.
  const double scale_x = std::hypot(m.a, m.b);
  const double scale_y = std::hypot(m.c, m.d);
  const bool update = (state_.text_align & kUpdatePosition) != 0;
  PxTextRun run;
  // With update-position alignment, the current position replaces the record's reference point.
  run.reference = m.Apply(update ? state_.position : reference);
  run.text = text;
  for (double advance : advances) run.advances.push_back(advance * scale_x);
  // Text larger than the picture shows nothing of it that a smaller size would not.
  const double most = 2.0 * (canvas_->Width() + canvas_->Height());
  const double height = state_.font.height * scale_y;
  // Height 0 or an unmappable height gives the default size; other heights keep their sign and are
  // capped at the picture's scale.
  run.height = state_.font.height == 0 || !std::isfinite(height) ? -kDefaultEm
                                                                 : std::clamp(height, -most, most);
  const double width = std::abs(state_.font.width * scale_x);
  run.width = std::isfinite(width) ? std::min(width, most) : 0;
  // Escapement is in tenths of a degree: 900 gives π/2.
  run.angle = state_.font.escapement / 10.0 * std::numbers::pi / 180;
  run.align = state_.text_align;
  run.colour = state_.text_colour;
  run.opaque = state_.opaque;
  run.background = state_.background;
  // The rectangle is used only for the opaque or clipped option.
  if (rectangle != nullptr && (options & (kOpaque | kClipped)) != 0) {
    const PxPolyline corners =
        ToDevice({{(*rectangle)[0], (*rectangle)[1]}, {(*rectangle)[2], (*rectangle)[3]}});
    const std::array<double, 4> box{
        std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
        std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
    if ((options & kOpaque) != 0) run.opaque_box = box;
    if ((options & kClipped) != 0) run.clip_box = box;
  }
  // The font rasterizer is created on first use.
  if (fonts_ == nullptr) fonts_ = std::make_unique<PxFontRasterizer>();
  Prepare();
  const double advance = PxMetaTextPainter::Paint(canvas_, fonts_.get(), state_.font, run);
  // The pixel advance goes back to logical x: 60 pixels at scale 2 moves the position 30 units.
  if (update && scale_x > 0) state_.position.x += advance / scale_x;
}

// --- Clipping ---

PxClipRegion PxMetafileDc::RegionOf(const std::vector<PxPolyline>& device, bool winding) const {
  // Charges each raster row, then collects the scan-converted spans into a raster-sized region.
  canvas_->SpendWork(kWorkPerClipRow * static_cast<uint64_t>(canvas_->Height()));
  PxClipRegion region(canvas_->Width(), canvas_->Height());
  canvas_->ScanConvert(device, winding,
                       [&](int32_t y, int32_t x0, int32_t x1) { region.AddSpan(y, x0, x1); });
  return region;
}

bool PxMetafileDc::SpendOnClip(uint64_t other_spans) {
  // Charges each row and each span of the given count plus the current clip's spans.
  const uint64_t spans = other_spans + (state_.clip != nullptr ? state_.clip->SpanCount() : 0);
  return canvas_->SpendWork(kWorkPerClipRow * static_cast<uint64_t>(canvas_->Height()) +
                            kWorkPerClipSpan * spans);
}

void PxMetafileDc::CombineClip(const PxClipRegion& region, PxClipRegion::Op op) {
  // The clip is copied, then combined row by row with the region.
  if (!SpendOnClip(region.SpanCount() + canvas_->Height())) return;
  // Without a clip, a full-raster rectangle is used, so an And with a rectangle gives just that
  // rectangle.
  auto combined = std::make_shared<PxClipRegion>(
      state_.clip != nullptr ? *state_.clip
                             : PxClipRegion::Rectangle(canvas_->Width(), canvas_->Height(), 0, 0,
                                                       canvas_->Width(), canvas_->Height()));
  combined->Combine(region, op);
  // A new region replaces the shared one, leaving saved states untouched.
  state_.clip = std::move(combined);
}

void PxMetafileDc::IntersectClipRect(double left, double top, double right, double bottom) {
  CombineClip(RegionOf({ToDevice(RectanglePoints(left, top, right, bottom))}, false),
              PxClipRegion::Op::kAnd);
}

void PxMetafileDc::ExcludeClipRect(double left, double top, double right, double bottom) {
  CombineClip(RegionOf({ToDevice(RectanglePoints(left, top, right, bottom))}, false),
              PxClipRegion::Op::kDiff);
}

void PxMetafileDc::OffsetClip(double dx, double dy) {
  if (state_.clip == nullptr || !SpendOnClip(0)) return;
  const Affine& m = Transform();
  // Only the linear part maps the offset: scale 2 with dx 5 moves 10 pixels.
  const double ddx = m.a * dx + m.c * dy;
  const double ddy = m.b * dx + m.d * dy;
  if (!std::isfinite(ddx) || !std::isfinite(ddy)) return;
  // Rounded and capped at a million pixels either way.
  const auto sx = static_cast<int64_t>(std::lround(std::clamp(ddx, -1e6, 1e6)));
  const auto sy = static_cast<int64_t>(std::lround(std::clamp(ddy, -1e6, 1e6)));
  const PxClipRegion& old = *state_.clip;
  auto moved = std::make_shared<PxClipRegion>(old.Width(), old.Height());
  for (int32_t y = 0; y < old.Height(); ++y) {
    const int64_t target = y + sy;
    // Rows moved off the raster are dropped.
    if (target < 0 || target >= old.Height()) continue;
    for (const PxClipRegion::Span& s : old.Row(y)) {
      moved->AddSpan(static_cast<int32_t>(target),
                     static_cast<int32_t>(std::clamp<int64_t>(s.x0 + sx, -1, old.Width() + 1)),
                     static_cast<int32_t>(std::clamp<int64_t>(s.x1 + sx, -1, old.Width() + 1)));
    }
  }
  state_.clip = std::move(moved);
}

void PxMetafileDc::SelectClipPath(int mode) {
  std::vector<PxPolyline> polygons;
  for (const Figure& f : path_) polygons.push_back(f.points);
  const PxClipRegion region = RegionOf(polygons, state_.winding || path_widened_);
  // The path is consumed even when the mode is invalid.
  AbortPath();
  if (mode < 1 || mode > 5) return;
  CombineClip(region, static_cast<PxClipRegion::Op>(mode));
}

void PxMetafileDc::SelectClipRects(const std::vector<std::array<double, 4>>& rects, int mode,
                                   bool logical) {
  // Mode 5 with no rectangles removes the clip entirely.
  if (mode == 5 && rects.empty()) {
    state_.clip.reset();
    return;
  }
  if (mode < 1 || mode > 5) return;
  std::vector<PxPolyline> polygons;
  for (const auto& r : rects) {
    PxPolyline p = RectanglePoints(r[0], r[1], r[2], r[3]);
    // Logical rectangles use the full transform; device ones only output_'s scale and offset.
    if (logical) {
      p = ToDevice(p);
    } else {
      for (PxPointF& point : p) {
        point = {point.x * output_[0] + output_[2], point.y * output_[1] + output_[3]};
      }
    }
    polygons.push_back(std::move(p));
  }
  // Rectangles of a region do not overlap: the winding rule gives their union either way.
  CombineClip(RegionOf(polygons, true), static_cast<PxClipRegion::Op>(mode));
}

}  // namespace vellumora::imagelib
