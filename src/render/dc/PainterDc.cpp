/*
 * Carries out the device context's drawing calls on a QPainter. Logical points go through LPtoDP,
 * are shifted by the origin given to SetPainter, and are then stroked with the current pen or
 * filled with a brush. With no painter set, each drawing call here returns false. Hatch tiles and
 * scaled pattern tiles are cached per context and the cache is cleared once 64 have built up. Text
 * uses the font at its logical size under a pure scale transform, which is reset after every text
 * call.
 */
#include "render/dc/PainterDc.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "render/dc/DeviceImage.h"
#include "render/dc/DisplayText.h"
#include "render/dc/Region.h"

namespace vellumora::render {
namespace {

// Hatch tiles are kTileSize x pattern_scale_ pixels per side.
constexpr int kTileSize = 8;
constexpr size_t kMaxCachedTiles = 64;

// Which pixels of the 8 x 8 tile a hatch style sets.
bool HatchBit(int hatch, int x, int y) {
  // Horizontal hatches set row 4 and vertical hatches set column 4. Backward hatches set cells
  // where x + y == 7, such as (0,7) and (7,0).
  bool horizontal = y == kTileSize / 2;
  bool vertical = x == kTileSize / 2;
  bool forward = x == y;                   // down to the right, in device space
  bool backward = x + y == kTileSize - 1;  // up to the right
  switch (hatch) {
    case kHsHorizontal:
      return horizontal;
    case kHsVertical:
      return vertical;
    case kHsFDiagonal:
      return forward;
    case kHsBDiagonal:
      return backward;
    case kHsCross:
      return horizontal || vertical;
    case kHsDiagCross:
      return forward || backward;
    default:
      return false;
  }
}

// `map` takes each DcPoint to its painter coordinates, so callers choose the pen offset.
QPolygonF ToPolygon(std::span<const DcPoint> points, const auto& map) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (DcPoint p : points) polygon << map(p);
  return polygon;
}

}  // namespace

PainterDc::PainterDc(const DeviceCaps& caps) : Dc(caps) {}

PainterDc::~PainterDc() = default;

// Each new painter gets the hints anew: no antialiasing, so edges land on whole pixels; smooth
// text; and unsmoothed image scaling. The clip is set again because the painter does not carry the
// context's clip.
void PainterDc::SetPainter(QPainter* painter, QPointF origin, std::optional<QRectF> surface) {
  painter_ = painter;
  origin_ = origin;
  surface_ = surface;
  if (painter_ == nullptr) return;
  painter_->resetTransform();
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_->setRenderHint(QPainter::LosslessImageRendering, true);
  ApplyClip();
}

void PainterDc::OnClipChanged() { ApplyClip(); }

// The context's clip is in device coordinates without the origin. It is shifted, then limited to
// the surface when one is given. With neither a clip nor a surface, clipping is turned off.
void PainterDc::ApplyClip() {
  if (painter_ == nullptr) return;
  const std::optional<QPainterPath>& clip = DeviceClip();
  if (clip) {
    QPainterPath path = clip->translated(origin_);
    if (surface_) {
      QPainterPath bounds;
      bounds.addRect(*surface_);
      path = path.intersected(bounds);
    }
    painter_->setClipPath(path);
  } else if (surface_) {
    painter_->setClipRect(*surface_);
  } else {
    painter_->setClipping(false);
  }
}

// `offset` (0.5 or 1) moves a line from pixel corners onto pixel centres.
QPointF PainterDc::PainterPoint(DcPoint logical, double offset) const {
  DcPoint device = LPtoDP(logical);
  return QPointF(device.x + origin_.x() + offset, device.y + origin_.y() + offset);
}

// Taking min and max keeps the box positive-sized when the mapping turns y upward, as MM_LOENGLISH
// does.
QRectF PainterDc::PainterBox(const util::Rect& rect) const {
  DcPoint a = LPtoDP(DcPoint{rect.left, rect.top});
  DcPoint b = LPtoDP(DcPoint{rect.right, rect.bottom});
  return QRectF(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)),
                QPointF(std::max(a.x, b.x), std::max(a.y, b.y)))
      .translated(origin_);
}

// A pen of width 0 or less is one pixel. Width 3 at ScaleX 0.5 gives lround(1.5) = 2 pixels.
int PainterDc::PenPixels() const {
  const Pen& pen = CurrentPen();
  if (pen.width <= 0) return 1;
  return std::max(1, static_cast<int>(std::lround(pen.width * std::abs(ScaleX()))));
}

// A pen runs along pixel centres; an even width covers one more pixel after the line than
// before it, as the original device draws it.
double PainterDc::PenOffset() const { return PenPixels() % 2 == 0 ? 1.0 : 0.5; }

// Shrinking by one and shifting by the pen offset puts the outline's centre on the box's outermost
// pixels. A box from 10 to 20 with a one-pixel pen strokes 10.5..19.5, covering pixels 10..19.
QRectF PainterDc::OutlineBox(const QRectF& box) const {
  double offset = PenOffset();
  return QRectF(box.left() + offset, box.top() + offset, box.width() - 1, box.height() - 1);
}

void PainterDc::Stroke(const QPainterPath& path) {
  const Pen& pen = CurrentPen();
  if (pen.IsNull()) return;
  // Wide pens get round caps and joins. A one-pixel pen uses square caps so each end pixel is
  // still covered.
  int width = PenPixels();
  QPen qpen(ToQColor(pen.color), width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::SquareCap,
            width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
  painter_->setPen(qpen);
  painter_->setBrush(Qt::NoBrush);
  painter_->drawPath(path);
}

// Hatch and pattern tiles are translated by the origin so the tiling lines up with the context's
// device pixels rather than with the painter's surface.
void PainterDc::FillArea(const QPainterPath& path, const Brush& brush) {
  switch (brush.style()) {
    case Brush::Style::kNull:
      return;
    case Brush::Style::kSolid:
      painter_->fillPath(path, ToQColor(brush.color()));
      return;
    case Brush::Style::kHatch: {
      if (GetBkMode() == kOpaque) painter_->fillPath(path, ToQColor(GetBkColor()));
      QBrush lines(HatchTile(brush.hatch(), brush.color()));
      lines.setTransform(QTransform::fromTranslate(origin_.x(), origin_.y()));
      painter_->fillPath(path, lines);
      return;
    }
    case Brush::Style::kPattern: {
      QBrush pattern(ScaledTile(brush.tile()));
      pattern.setTransform(QTransform::fromTranslate(origin_.x(), origin_.y()));
      painter_->fillPath(path, pattern);
      return;
    }
  }
}

// The key includes the scale. At scale 2, tile pixel (x,y) takes HatchBit(x/2, y/2), so each hatch
// dot becomes a 2 x 2 block, and pixels with no hatch bit stay transparent.
const QImage& PainterDc::HatchTile(int hatch, ColorRef color) {
  auto key = std::make_tuple(hatch, color, pattern_scale_);
  auto found = hatch_tiles_.find(key);
  if (found != hatch_tiles_.end()) return found->second;
  if (hatch_tiles_.size() >= kMaxCachedTiles) hatch_tiles_.clear();
  const int s = pattern_scale_;
  QImage tile(kTileSize * s, kTileSize * s, QImage::Format_ARGB32_Premultiplied);
  tile.fill(Qt::transparent);
  const uint32_t pixel = ToArgbPixel(color);
  for (int y = 0; y < tile.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(tile.scanLine(y));
    for (int x = 0; x < tile.width(); ++x)
      if (HatchBit(hatch, x / s, y / s)) row[x] = pixel;
  }
  return hatch_tiles_.emplace(key, std::move(tile)).first->second;
}

const QImage& PainterDc::ScaledTile(const QImage& tile) {
  // At scale 1 the caller's own tile is used and nothing is cached.
  if (pattern_scale_ == 1) return tile;
  auto key = std::make_pair(tile.cacheKey(), pattern_scale_);
  auto found = pattern_tiles_.find(key);
  if (found != pattern_tiles_.end()) return found->second;
  if (pattern_tiles_.size() >= kMaxCachedTiles) pattern_tiles_.clear();
  // FastTransformation repeats pixels instead of blending them, so a scaled pattern keeps its hard
  // edges.
  QImage scaled = tile.scaled(tile.width() * pattern_scale_, tile.height() * pattern_scale_,
                              Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return pattern_tiles_.emplace(key, std::move(scaled)).first->second;
}

// The fill comes first so the outline lies on top of it. The result is always true.
bool PainterDc::DrawShape(const QPainterPath& area, const QPainterPath& outline) {
  FillArea(area, CurrentBrush());
  Stroke(outline);
  return true;
}

// Both ends get the same offset, so the stroke runs on pixel centres for the pen's width.
bool PainterDc::OnLine(DcPoint from, DcPoint to) {
  if (painter_ == nullptr) return false;
  QPainterPath path;
  double offset = PenOffset();
  path.moveTo(PainterPoint(from, offset));
  path.lineTo(PainterPoint(to, offset));
  Stroke(path);
  return true;
}

QPainterPath PainterDc::PointsPath(std::span<const DcPoint> points, bool closed) const {
  double offset = PenOffset();
  QPainterPath path;
  path.addPolygon(ToPolygon(points, [&](DcPoint p) { return PainterPoint(p, offset); }));
  // Only closed paths take the polygon fill mode: kWinding gives WindingFill, and any other mode
  // gives odd-even.
  if (closed) {
    path.closeSubpath();
    path.setFillRule(GetPolyFillMode() == kWinding ? Qt::WindingFill : Qt::OddEvenFill);
  }
  return path;
}

bool PainterDc::OnPolyline(std::span<const DcPoint> points) {
  if (painter_ == nullptr) return false;
  Stroke(PointsPath(points, false));
  return true;
}

bool PainterDc::OnPolygon(std::span<const DcPoint> points) {
  if (painter_ == nullptr) return false;
  QPainterPath path = PointsPath(points, true);
  return DrawShape(path, path);
}

// Rectangles, ellipses and round rectangles: filled over the whole box, outlined along its
// outermost pixels.
bool PainterDc::DrawBoxShape(const util::Rect& rect, BoxShape shape, double rx, double ry) {
  if (painter_ == nullptr) return false;
  QRectF box = PainterBox(rect);
  // A box that maps to zero width or height draws nothing but still counts as done.
  if (box.isEmpty()) return true;
  auto add = [&](QPainterPath* path, const QRectF& r) {
    switch (shape) {
      case BoxShape::kRectangle:
        path->addRect(r);
        break;
      case BoxShape::kEllipse:
        path->addEllipse(r);
        break;
      case BoxShape::kRoundRect:
        // The radii are capped at half the box, so corners never reach past its middle.
        path->addRoundedRect(r, std::min(rx, box.width() / 2), std::min(ry, box.height() / 2));
        break;
    }
  };
  QPainterPath area, outline;
  add(&area, box);
  add(&outline, OutlineBox(box));
  return DrawShape(area, outline);
}

bool PainterDc::OnRectangle(const util::Rect& rect) {
  return DrawBoxShape(rect, BoxShape::kRectangle, 0, 0);
}

bool PainterDc::OnEllipse(const util::Rect& rect) {
  return DrawBoxShape(rect, BoxShape::kEllipse, 0, 0);
}

bool PainterDc::OnRoundRect(const util::Rect& rect, int32_t ellipse_width, int32_t ellipse_height) {
  // The ellipse width and height are diameters in logical units. A width of 20 at ScaleX 0.5 gives
  // a radius of 5 pixels.
  return DrawBoxShape(rect, BoxShape::kRoundRect, std::abs(ellipse_width * ScaleX()) / 2,
                      std::abs(ellipse_height * ScaleY()) / 2);
}

bool PainterDc::OnFillRect(const util::Rect& rect, const Brush& brush) {
  if (painter_ == nullptr) return false;
  QPainterPath area;
  // This fills the whole box with the given brush: there is no outline, and no pen offset is used.
  area.addRect(PainterBox(rect));
  FillArea(area, brush);
  return true;
}

bool PainterDc::OnFillRgn(const Region& region, const Brush& brush) {
  if (painter_ == nullptr) return false;
  // The region's path is logical, so it is mapped to device space and then shifted by the origin
  // like every other shape.
  FillArea(LogicalToDevice().map(region.Path()).translated(origin_), brush);
  return true;
}

bool PainterDc::OnFrameRgn(const Region& region, const Brush& brush, int32_t width,
                           int32_t height) {
  if (painter_ == nullptr) return false;
  QPainterPath area = LogicalToDevice().map(region.Path());
  double w = std::max(1.0, std::abs(width * ScaleX()));
  double h = std::max(1.0, std::abs(height * ScaleY()));
  // A band 2w wide along the edge, squashed so that it is 2h high across horizontal edges;
  // its inner half is the frame.
  QTransform squash = QTransform::fromScale(1, w / h);
  QPainterPathStroker stroker;
  stroker.setWidth(2 * w);
  stroker.setCapStyle(Qt::FlatCap);
  stroker.setJoinStyle(Qt::MiterJoin);
  // The squash makes one stroke width serve both axes. With w 3 and h 1, y is stretched by 3,
  // stroked 6 wide, then shrunk back, so horizontal edges get a band 2 high.
  QPainterPath band = squash.inverted().map(stroker.createStroke(squash.map(area)));
  // Intersecting with the region keeps only the inner half of the band, so the frame lies inside
  // the region.
  FillArea(area.intersected(band).translated(origin_), brush);
  return true;
}

// The device point is divided by the scale because the painter scales it back. Ascent is added
// because drawText takes the baseline, while (x,y) is the cell's top.
QPointF PainterDc::TextOrigin(int32_t x, int32_t y, QPointF scale) {
  const QPointF at = PainterPoint(DcPoint{x, y}, 0);
  return QPointF(at.x() / scale.x(), at.y() / scale.y() + SelectedFont().text_metric.ascent);
}

void PainterDc::FillTextCell(int32_t x, int32_t y, int32_t width, QPointF scale) {
  // This fill runs before the scale transform is set, so the logical width and height are
  // multiplied by the scale here.
  const QPointF at = PainterPoint(DcPoint{x, y}, 0);
  painter_->fillRect(
      QRectF(at.x(), at.y(), width * scale.x(), SelectedFont().text_metric.height * scale.y()),
      ToQColor(GetBkColor()));
}

bool PainterDc::OnTextOut(int32_t x, int32_t y, std::string_view, const QString& text) {
  if (painter_ == nullptr) return false;
  const ResolvedFont& font = SelectedFont();
  const QPointF scale(std::abs(ScaleX()), std::abs(ScaleY()));
  if (GetBkMode() == kOpaque) FillTextCell(x, y, font.Extent(text).cx, scale);
  // The font is made at its logical size; a pure scale brings it to device pixels, so it
  // draws exactly as wide as it measures, upright in either y direction.
  painter_->setTransform(QTransform::fromScale(scale.x(), scale.y()));
  painter_->setFont(font.font);
  painter_->setPen(ToQColor(GetTextColor()));
  painter_->drawText(TextOrigin(x, y, scale), text);
  // The transform is reset so later shapes draw in plain device pixels.
  painter_->resetTransform();
  return true;
}

bool PainterDc::OnShapedLine(int32_t x, int32_t y, const ShapedLine& line,
                             const ShapedLine::Part& part) {
  if (painter_ == nullptr) return false;
  const QPointF scale(std::abs(ScaleX()), std::abs(ScaleY()));
  if (GetBkMode() == kOpaque) {
    // An opaque background fills a cell as wide as the text of the whole line, measured with the
    // selected font.
    FillTextCell(x, y, SelectedFont().Extent(DecodeDisplayText(line.Bytes())).cx, scale);
  }
  painter_->setTransform(QTransform::fromScale(scale.x(), scale.y()));
  const QColor color = ToQColor(GetTextColor());
  painter_->setPen(color);
  // TextOut's text starts at its origin's x taken to whole 64ths (the text engine's fixed
  // point, truncated), on the origin's baseline; every glyph is placed from there by the same
  // sums as when the whole line is drawn.
  const QPointF origin = TextOrigin(x, y, scale);
  // An origin x of 10.3 gives trunc(659.2) / 64 = 659 / 64 = 10.296875.
  const QPointF start(std::trunc(origin.x() * 64) / 64, origin.y());
  for (const QGlyphRun& run : part.runs) painter_->drawGlyphRun(start, run);
  // The lines under and through the text, as the painter draws them for TextOut: from the
  // whole pixel at or before a run's start to the one at or before its end.
  const QBrush brush = painter_->brush();
  for (const TextDecoration& d : part.decorations) {
    QPen pen(color);
    pen.setWidthF(d.thickness);
    pen.setCapStyle(Qt::FlatCap);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    const double left = start.x() + d.x;
    const double baseline = start.y() + d.offset;
    // Flooring both ends places each line on whole pixels, as in TextOut.
    painter_->drawLine(QLineF(std::floor(left), baseline, std::floor(left + d.width), baseline));
  }
  // The pen goes back to the plain text colour, and the saved brush is restored.
  painter_->setPen(color);
  painter_->setBrush(brush);
  painter_->resetTransform();
  return true;
}

bool PainterDc::OnStretchDIBits(int32_t x_dest, int32_t y_dest, int32_t dest_width,
                                int32_t dest_height, int32_t x_src, int32_t y_src,
                                int32_t src_width, int32_t src_height, const DeviceImage& image) {
  if (painter_ == nullptr) return false;
  bool flip_x = false;
  bool flip_y = false;
  int64_t sx = x_src, sw = src_width, sy = y_src, sh = src_height;
  // A negative source width starts at its other edge. For x_src 50 and width -20, sx becomes 30,
  // sw becomes 20, and the image is drawn mirrored.
  if (sw < 0) sx += sw, sw = -sw, flip_x = true;
  if (sh < 0) sy += sh, sh = -sh, flip_y = true;
  const int64_t width = image.Width();
  const int64_t height = image.Height();
  // The source rectangle with the top row first.
  QRectF src(static_cast<double>(sx), static_cast<double>(image.BottomUp() ? height - sy - sh : sy),
             static_cast<double>(sw), static_cast<double>(sh));

  // x + width is summed in 64 bits and held to int32 before LPtoDP.
  auto clamp32 = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  DcPoint a = LPtoDP(DcPoint{x_dest, y_dest});
  DcPoint b = LPtoDP(
      DcPoint{clamp32(int64_t{x_dest} + dest_width), clamp32(int64_t{y_dest} + dest_height)});
  double dw = static_cast<double>(b.x) - a.x;
  double dh = static_cast<double>(b.y) - a.y;
  // A destination that maps to zero size draws nothing and returns true.
  if (dw == 0 || dh == 0) return true;
  // A destination that mapping reverses flips the image again, so a negative source and a reversed
  // destination cancel out.
  if (dw < 0) flip_x = !flip_x;
  if (dh < 0) flip_y = !flip_y;
  QRectF dest(std::min<double>(a.x, b.x) + origin_.x(), std::min<double>(a.y, b.y) + origin_.y(),
              std::abs(dw), std::abs(dh));

  // Only the part of the source inside the bitmap is drawn, at the place it would have had.
  QRectF inside =
      src.intersected(QRectF(0, 0, static_cast<double>(width), static_cast<double>(height)));
  if (inside.isEmpty()) return true;
  double kx = dest.width() / src.width();
  double ky = dest.height() / src.height();
  // The trim on each side of the source is the amount by which the source rectangle extends past
  // the bitmap on that side.
  double cut_left = inside.left() - src.left(), cut_right = src.right() - inside.right();
  double cut_top = inside.top() - src.top(), cut_bottom = src.bottom() - inside.bottom();
  // When the image is mirrored, the part cut from the source's left lands on the destination's
  // right. For a source 0..20 on a 10-pixel bitmap drawn 40 wide, kx is 2 and the right 20 pixels
  // stay empty.
  if (flip_x) std::swap(cut_left, cut_right);
  if (flip_y) std::swap(cut_top, cut_bottom);
  QRectF target(dest.left() + cut_left * kx, dest.top() + cut_top * ky,
                dest.width() - (cut_left + cut_right) * kx,
                dest.height() - (cut_top + cut_bottom) * ky);

  if (!flip_x && !flip_y) {
    DrawImagePart(target, image.Image(), inside);
    return true;
  }
  // In the mirrored copy the same pixels sit at mirrored places. With a bitmap 100 wide, inside
  // 10..30 becomes 70..90.
  QImage mirrored = image.Image().mirrored(flip_x, flip_y);
  QRectF part = inside;
  if (flip_x) part.moveLeft(static_cast<double>(width) - inside.right());
  if (flip_y) part.moveTop(static_cast<double>(height) - inside.bottom());
  DrawImagePart(target, mirrored, part);
  return true;
}

void PainterDc::DrawImagePart(const QRectF& target, const QImage& picture, const QRectF& part) {
  // When draw_whole_images_ is set and only part of the image is needed, the whole image is drawn,
  // scaled and placed so that the part falls on the target, and it is clipped to the target.
  if (!draw_whole_images_ || part == QRectF(picture.rect())) {
    painter_->drawImage(target, picture, part);
    return;
  }
  // Restored also when the PDF writer throws for want of memory: the document is aborted then,
  // and its painter must not end with the clip still saved.
  struct Restore {
    QPainter* painter;
    ~Restore() { painter->restore(); }
  };
  painter_->save();
  const Restore restore{painter_};
  painter_->setClipRect(target, Qt::IntersectClip);
  // The scale runs from part pixels to target pixels. A 10-pixel part on a 40-pixel target gives
  // 4, so the image's left edge sits at target.left - part.left x 4.
  double kx = target.width() / part.width();
  double ky = target.height() / part.height();
  painter_->drawImage(QRectF(target.left() - part.left() * kx, target.top() - part.top() * ky,
                             picture.width() * kx, picture.height() * ky),
                      picture);
}

}  // namespace vellumora::render
