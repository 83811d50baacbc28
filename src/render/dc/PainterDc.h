#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <map>
#include <optional>
#include <tuple>

#include "render/dc/Dc.h"

class QPainter;

namespace vellumora::render {

// The device context over a QPainter: the drawing of the image, widget and PDF backends. The
// painter's transform stays the identity (text alone is drawn through a pure scale), so
// nothing comes out mirrored whatever the mapping mode; every coordinate is converted here.
// Shapes are drawn without antialiasing, like the original device, so pixel probes on an
// image are exact; text is antialiased.
class PainterDc : public Dc {
 public:
  explicit PainterDc(const DeviceCaps& caps);
  ~PainterDc() override;

  // Starts drawing on a painter (not owned), or stops it with null (drawing calls then fail).
  // `origin` is where device pixel (0, 0) lies on the painter; `surface`, in painter
  // coordinates, bounds every drawing (a printer's printable area).
  void SetPainter(QPainter* painter, QPointF origin = {},
                  std::optional<QRectF> surface = std::nullopt);
  QPainter* Painter() const { return painter_; }

  // Device pixels per pixel of hatch and pattern tiles (1 on screens; printers use their
  // resolution over 100 so a hatch looks on paper as it does in the preview).
  void SetPatternScale(int scale) { pattern_scale_ = scale < 1 ? 1 : scale; }
  int PatternScale() const { return pattern_scale_; }
  // Draw part of an image as the whole image under a clip, so a PDF stores the image once
  // however many parts of it are drawn.
  void SetDrawWholeImages(bool whole) { draw_whole_images_ = whole; }

 protected:
  bool OnLine(DcPoint from, DcPoint to) override;
  bool OnPolyline(std::span<const DcPoint> points) override;
  bool OnPolygon(std::span<const DcPoint> points) override;
  bool OnRectangle(const util::Rect& rect) override;
  bool OnEllipse(const util::Rect& rect) override;
  bool OnRoundRect(const util::Rect& rect, int32_t ellipse_width, int32_t ellipse_height) override;
  bool OnFillRect(const util::Rect& rect, const Brush& brush) override;
  bool OnFillRgn(const Region& region, const Brush& brush) override;
  bool OnFrameRgn(const Region& region, const Brush& brush, int32_t width, int32_t height) override;
  bool OnTextOut(int32_t x, int32_t y, std::string_view bytes, const QString& text) override;
  bool OnShapedLine(int32_t x, int32_t y, const ShapedLine& line,
                    const ShapedLine::Part& part) override;
  bool OnStretchDIBits(int32_t x_dest, int32_t y_dest, int32_t dest_width, int32_t dest_height,
                       int32_t x_src, int32_t y_src, int32_t src_width, int32_t src_height,
                       const DeviceImage& image) override;
  void OnClipChanged() override;

 private:
  QPointF PainterPoint(DcPoint logical, double offset) const;
  // Where text whose cell's top-left corner is at (x, y) starts on its baseline, in the
  // painter's coordinates under the scale `scale` that text is drawn through.
  QPointF TextOrigin(int32_t x, int32_t y, QPointF scale);
  // In opaque background mode: the text's cell, `width` logical units wide, in the background
  // colour.
  void FillTextCell(int32_t x, int32_t y, int32_t width, QPointF scale);
  QRectF PainterBox(const util::Rect& rect) const;
  int PenPixels() const;
  double PenOffset() const;
  QRectF OutlineBox(const QRectF& box) const;
  QPainterPath PointsPath(std::span<const DcPoint> points, bool closed) const;
  void Stroke(const QPainterPath& path);
  void FillArea(const QPainterPath& path, const Brush& brush);
  bool DrawShape(const QPainterPath& area, const QPainterPath& outline);
  enum class BoxShape { kRectangle, kEllipse, kRoundRect };
  bool DrawBoxShape(const util::Rect& rect, BoxShape shape, double rx, double ry);
  const QImage& HatchTile(int hatch, ColorRef color);
  const QImage& ScaledTile(const QImage& tile);
  void DrawImagePart(const QRectF& target, const QImage& picture, const QRectF& part);
  void ApplyClip();

  QPainter* painter_ = nullptr;
  QPointF origin_;
  std::optional<QRectF> surface_;
  int pattern_scale_ = 1;
  bool draw_whole_images_ = false;
  std::map<std::tuple<int, ColorRef, int>, QImage> hatch_tiles_;
  std::map<std::pair<qint64, int>, QImage> pattern_tiles_;
};

}  // namespace vellumora::render
