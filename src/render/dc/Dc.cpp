/*
 * Keeps the device context's state and coordinate mapping, and passes each drawing call, once its
 * arguments are checked, to a backend's On* method. Each setter swaps the new value into the
 * current state and returns the old one. SaveDC copies the whole state onto a stack, and RestoreDC
 * copies one back and tells the backend the clip may have changed. DrawText uses the same pieces:
 * it splits and measures lines with the selected font, clips through a save guard and draws each
 * line with OnTextOut.
 */
#include "render/dc/Dc.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "render/dc/DeviceImage.h"
#include "render/dc/DisplayText.h"
#include "render/dc/Region.h"

namespace vellumora::render {
namespace {

// Clamping before rounding makes a mapped value outside int32 stop at the nearest limit instead of
// overflowing the cast.
int32_t ClampToInt32(double value) {
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::llround(std::clamp(value, kLow, kHigh)));
}

int32_t MapAxis(int32_t value, int32_t from_origin, double scale, int32_t to_origin) {
  // The subtraction runs in 64 bits, since 2147483647 - (-10) would overflow int32. Example: value
  // 150, from_origin 50, scale 0.96, to_origin 10 gives round(96) + 10 = 106.
  double offset = static_cast<double>(static_cast<int64_t>(value) - from_origin) * scale;
  return ClampToInt32(std::round(offset) + static_cast<double>(to_origin));
}

// Tabs to the next multiple of eight columns.
QString ExpandTabs(const QString& line) {
  QString out;
  for (QChar c : line) {
    if (c == u'\t') {
      // A tab always adds at least one space, then pads to the next multiple of 8 in the expanded
      // output; after "ab" it adds six.
      do out.append(u' ');
      while (out.size() % 8 != 0);
    } else {
      out.append(c);
    }
  }
  return out;
}

}  // namespace

Dc::Dc(const DeviceCaps& caps) : caps_(caps) {}

Dc::~Dc() = default;

int Dc::SetMapMode(int mode) {
  if (mode != kMmText && mode != kMmLoEnglish && mode != kMmAnisotropic) return 0;
  int previous = state_.map_mode;
  state_.map_mode = mode;
  return previous;
}

DcPoint Dc::SetWindowOrg(int32_t x, int32_t y) {
  DcPoint previous = state_.window_org;
  state_.window_org = DcPoint{x, y};
  return previous;
}

DcPoint Dc::SetViewportOrg(int32_t x, int32_t y) {
  DcPoint previous = state_.viewport_org;
  state_.viewport_org = DcPoint{x, y};
  return previous;
}

DcSize Dc::SetWindowExt(int32_t cx, int32_t cy) {
  if (cx == 0 || cy == 0) return DcSize{};
  return std::exchange(state_.window_ext, DcSize{cx, cy});
}

DcSize Dc::SetViewportExt(int32_t cx, int32_t cy) {
  if (cx == 0 || cy == 0) return DcSize{};
  return std::exchange(state_.viewport_ext, DcSize{cx, cy});
}

double Dc::ScaleX() const {
  if (state_.map_mode == kMmAnisotropic)
    return static_cast<double>(state_.viewport_ext.cx) / state_.window_ext.cx;
  if (state_.map_mode != kMmLoEnglish) return 1.0;
  // At 96 dpi MM_LOENGLISH gives 0.96 pixels per unit; a device reporting no resolution is treated
  // as 96.
  return (caps_.log_pixels_x > 0 ? caps_.log_pixels_x : 96) / 100.0;
}

double Dc::ScaleY() const {
  if (state_.map_mode == kMmAnisotropic)
    return static_cast<double>(state_.viewport_ext.cy) / state_.window_ext.cy;
  if (state_.map_mode != kMmLoEnglish) return 1.0;
  return -(caps_.log_pixels_y > 0 ? caps_.log_pixels_y : 96) / 100.0;
}

DcPoint Dc::LPtoDP(DcPoint logical) const {
  return DcPoint{MapAxis(logical.x, state_.window_org.x, ScaleX(), state_.viewport_org.x),
                 MapAxis(logical.y, state_.window_org.y, ScaleY(), state_.viewport_org.y)};
}

DcPoint Dc::DPtoLP(DcPoint device) const {
  return DcPoint{MapAxis(device.x, state_.viewport_org.x, 1.0 / ScaleX(), state_.window_org.x),
                 MapAxis(device.y, state_.viewport_org.y, 1.0 / ScaleY(), state_.window_org.y)};
}

QTransform Dc::LogicalToDevice() const {
  double sx = ScaleX();
  double sy = ScaleY();
  return QTransform(sx, 0, 0, sy, state_.viewport_org.x - state_.window_org.x * sx,
                    state_.viewport_org.y - state_.window_org.y * sy);
}

Pen Dc::SelectPen(const Pen& pen) { return std::exchange(state_.pen, pen); }
Brush Dc::SelectBrush(const Brush& brush) { return std::exchange(state_.brush, brush); }
LogFont Dc::SelectFont(const LogFont& font) { return std::exchange(state_.font, font); }
ColorRef Dc::SetTextColor(ColorRef color) { return std::exchange(state_.text_color, color); }
ColorRef Dc::SetBkColor(ColorRef color) { return std::exchange(state_.bk_color, color); }

int Dc::SetBkMode(int mode) {
  if (mode != kTransparent && mode != kOpaque) return 0;
  return std::exchange(state_.bk_mode, mode);
}

int Dc::SetPolyFillMode(int mode) {
  if (mode != kAlternate && mode != kWinding) return 0;
  return std::exchange(state_.poly_fill_mode, mode);
}

int Dc::SaveDC() {
  saved_.push_back(state_);
  return static_cast<int>(saved_.size());
}

bool Dc::RestoreDC(int level) {
  int count = static_cast<int>(saved_.size());
  // A negative level counts back from the last save: with three saves, -1 targets 3 and -3 targets
  // 1.
  int target = level < 0 ? count + level + 1 : level;
  if (level == 0 || target < 1 || target > count) return false;
  state_ = saved_[target - 1];
  // Dropping the restored save and every later one leaves SaveLevel at target minus one, so the
  // next SaveDC answers the same level again.
  saved_.resize(target - 1);
  // The restored state may hold a different clip, so the backend is told even when the clip is
  // unchanged.
  OnClipChanged();
  return true;
}

int Dc::ClipKind() const {
  if (!state_.clip) return kSimpleRegion;
  return Region(*state_.clip).Kind();
}

int Dc::SelectClipRegion(const Region* region) {
  if (region == nullptr) {
    state_.clip.reset();
  } else {
    state_.clip = LogicalToDevice().map(region->Path());
  }
  OnClipChanged();
  return ClipKind();
}

int Dc::IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // Both corners are mapped to device pixels first and then ordered, so a y axis pointing up or
  // reversed corners still give a proper rectangle.
  DcPoint a = LPtoDP(DcPoint{left, top});
  DcPoint b = LPtoDP(DcPoint{right, bottom});
  QPainterPath rect;
  rect.addRect(QRectF(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)),
                      QPointF(std::max(a.x, b.x), std::max(a.y, b.y))));
  // With no clip yet the rectangle becomes the clip; otherwise it narrows the existing one.
  state_.clip = state_.clip ? state_.clip->intersected(rect) : rect;
  OnClipChanged();
  return ClipKind();
}

DcSize Dc::GetTextExtentPoint32(std::string_view text) {
  return SelectedFont().Extent(DecodeDisplayText(text));
}

TextMetric Dc::GetTextMetrics() { return SelectedFont().text_metric; }

DcPoint Dc::MoveTo(int32_t x, int32_t y) { return std::exchange(state_.position, DcPoint{x, y}); }

bool Dc::LineTo(int32_t x, int32_t y) {
  // The current position moves to the end point even when the backend fails to draw.
  DcPoint from = std::exchange(state_.position, DcPoint{x, y});
  return OnLine(from, DcPoint{x, y});
}

bool Dc::Polyline(std::span<const DcPoint> points) {
  return points.size() >= 2 && OnPolyline(points);
}

bool Dc::Polygon(std::span<const DcPoint> points) {
  return points.size() >= 2 && OnPolygon(points);
}

bool Dc::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return OnRectangle(util::Rect{left, top, right, bottom});
}

bool Dc::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return OnEllipse(util::Rect{left, top, right, bottom});
}

bool Dc::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipse_width,
                   int32_t ellipse_height) {
  return OnRoundRect(util::Rect{left, top, right, bottom}, ellipse_width, ellipse_height);
}

bool Dc::FillRect(const util::Rect& rect, const Brush& brush) { return OnFillRect(rect, brush); }

bool Dc::FillRgn(const Region& region, const Brush& brush) { return OnFillRgn(region, brush); }

bool Dc::PaintRgn(const Region& region) { return OnFillRgn(region, state_.brush); }

bool Dc::FrameRgn(const Region& region, const Brush& brush, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return false;
  return OnFrameRgn(region, brush, width, height);
}

bool Dc::TextOut(int32_t x, int32_t y, std::string_view text) {
  return OnTextOut(x, y, text, DecodeDisplayText(text));
}

bool Dc::DrawShapedLine(int32_t x, int32_t y, const ShapedLine& line,
                        const ShapedLine::Part& part) {
  return OnShapedLine(x, y, line, part);
}

int32_t Dc::DrawText(std::string_view text, util::Rect* rect, uint32_t format) {
  if (rect == nullptr) return 0;
  QString all = DecodeDisplayText(text);
  QStringList lines;
  // For a single line, carriage returns vanish and each line feed becomes a space, so "a\r\nb"
  // draws as "a b".
  if (format & kDtSingleLine) {
    all.remove(u'\r');
    all.replace(u'\n', u' ');
    lines << all;
  } else {
    lines = all.split(u'\n');
    // Lines may end in CRLF or LF; the trailing carriage return is cut from each line.
    for (QString& line : lines)
      if (line.endsWith(u'\r')) line.chop(1);
  }
  if (format & kDtExpandTabs)
    for (QString& line : lines) line = ExpandTabs(line);

  const ResolvedFont& font = SelectedFont();
  const int32_t line_height = font.text_metric.height;
  const int32_t total = line_height * static_cast<int32_t>(lines.size());
  // Lines run down the device: towards smaller y when the y axis points up.
  const int32_t down = ScaleY() < 0 ? -1 : 1;
  std::vector<int32_t> widths;
  int32_t widest = 0;
  for (const QString& line : lines) {
    widths.push_back(font.Extent(line).cx);
    widest = std::max(widest, widths.back());
  }
  if (format & kDtCalcRect) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + down * total;
    return total;
  }

  const int32_t left = std::min(rect->left, rect->right);
  const int32_t right = std::max(rect->left, rect->right);
  // Lines start from the smaller y when down is +1 and from the larger y when they run towards
  // smaller y.
  const int32_t top_edge =
      down > 0 ? std::min(rect->top, rect->bottom) : std::max(rect->top, rect->bottom);
  const int32_t box_height = std::abs(rect->bottom - rect->top);
  int32_t offset = 0;
  if (format & kDtSingleLine) {
    if (format & kDtVCenter) offset = (box_height - line_height) / 2;
    if (format & kDtBottom) offset = box_height - line_height;
  }
  // The clip to the box is made inside a save guard, so the caller's clip comes back after the
  // lines are drawn, even when drawing throws.
  std::optional<DcSaveGuard> guard;
  if (!(format & kDtNoClip)) {
    guard.emplace(*this);
    IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
  }
  bool ok = true;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    int32_t x = left;
    // kDtRight is checked last, so it wins over kDtCenter. With a box from 0 to 100 and a width of
    // 30, x is 35 centred and 70 right-aligned.
    if (format & kDtCenter) x = left + (right - left - widths[i]) / 2;
    if (format & kDtRight) x = right - widths[i];
    int32_t y = top_edge + down * (offset + static_cast<int32_t>(i) * line_height);
    QByteArray bytes = lines[i].toUtf8();
    // Each line is drawn even after one fails, and the result is 0 if any failed; the bytes passed
    // are the line's UTF-8 rather than the caller's bytes.
    ok = OnTextOut(x, y, std::string_view(bytes.constData(), bytes.size()), lines[i]) && ok;
  }
  return ok ? total : 0;
}

bool Dc::StretchDIBits(int32_t x_dest, int32_t y_dest, int32_t dest_width, int32_t dest_height,
                       int32_t x_src, int32_t y_src, int32_t src_width, int32_t src_height,
                       const DeviceImage& image) {
  // A null image or any zero extent draws nothing; negative extents pass on to the backend
  // unchanged.
  if (image.IsNull() || dest_width == 0 || dest_height == 0 || src_width == 0 || src_height == 0)
    return false;
  return OnStretchDIBits(x_dest, y_dest, dest_width, dest_height, x_src, y_src, src_width,
                         src_height, image);
}

}  // namespace vellumora::render
