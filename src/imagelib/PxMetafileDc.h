#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "imagelib/PxClipRegion.h"
#include "imagelib/PxMetaFont.h"
#include "imagelib/PxRasterCanvas.h"
#include "imagelib/PxStroker.h"

namespace vellumora::imagelib {

class PxFontRasterizer;
class PxImage;

// A pen as a metafile describes it.
struct PxMetaPen {
  int style = 0;     // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside frame
  double width = 0;  // logical units; 0 is one pixel whatever the mapping
  uint32_t colour = 0;
  bool geometric = false;  // dashes scale with the width
  PxStroker::Cap cap = PxStroker::Cap::kRound;
};

// The drawing state and the drawing operations that Windows metafiles and enhanced metafiles
// play: mapping modes, window and viewport, world transform, pen, brush, background, fill
// mode, raster operation, paths, clipping and saved states. Coordinates given to it are
// logical; it maps them onto the raster it draws into.
class PxMetafileDc {
 public:
  explicit PxMetafileDc(PxRasterCanvas* canvas);
  ~PxMetafileDc();

  // How the reference device's pixels land on the raster (enhanced metafiles), and its pixels
  // per millimetre for the metric mapping modes.
  void SetOutput(double scale_x, double scale_y, double offset_x, double offset_y,
                 double pixels_per_mm_x, double pixels_per_mm_y);
  // Windows metafiles: the window is laid over the whole raster; mapping modes and viewport
  // records then change nothing.
  void MapWindowToRaster();

  // The canvas's work budget (see PxRasterCanvas), for the players' own work.
  bool SpendWork(uint64_t work) { return canvas_->SpendWork(work); }
  bool BudgetLeft() const { return canvas_->BudgetLeft(); }
  // Work of reading one record, whatever it does.
  static constexpr uint64_t kWorkPerRecord = 5;
  // Pays for unpacking the bitmap whose information block this is; false when the budget
  // cannot.
  bool SpendOnBitmap(const uint8_t* info, size_t info_size);

  // --- State ---
  void SetMapMode(int mode);
  void SetWindowOrg(double x, double y);
  void SetWindowExt(double x, double y);
  void SetViewportOrg(double x, double y);
  void SetViewportExt(double x, double y);
  void OffsetWindowOrg(double dx, double dy);
  void OffsetViewportOrg(double dx, double dy);
  void ScaleWindowExt(double x_num, double x_den, double y_num, double y_den);
  void ScaleViewportExt(double x_num, double x_den, double y_num, double y_den);
  // An XFORM: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy. Mode 1 identity, 2 left
  // multiply, 3 right multiply, 4 set.
  void ModifyWorldTransform(const double xform[6], int mode);
  void SetBackgroundColour(uint32_t colour) { state_.background = colour; }
  void SetBackgroundMode(int mode) { state_.opaque = mode == 2; }
  void SetPolyFillMode(int mode) { state_.winding = mode == 2; }
  void SetRop2(int rop2) { state_.rop2 = rop2; }
  void SetArcDirection(int direction) { state_.clockwise = direction == 2; }
  void SelectPen(const PxMetaPen& pen) { state_.pen = pen; }
  void SelectBrush(const PxBrushPaint& brush) { state_.brush = brush; }
  const PxBrushPaint& Brush() const { return state_.brush; }
  void SelectFont(const PxMetaFont& font) { state_.font = font; }
  void SetTextColour(uint32_t colour) { state_.text_colour = colour; }
  void SetTextAlign(uint32_t align) { state_.text_align = align; }
  void Save();
  void Restore(int which);

  // --- Drawing (logical coordinates) ---
  void MoveTo(PxPointF p);
  void LineTo(PxPointF p);
  void Polyline(const PxPolyline& points);
  void PolylineTo(const PxPolyline& points);
  void Polygons(const std::vector<PxPolyline>& polygons);
  void Polylines(const std::vector<PxPolyline>& lines);
  void PolyBezier(const PxPolyline& points, bool from_current);
  // Types as the path-drawing record gives them: 6 move, 2 line, 4 curve, | 1 closes.
  void PolyDraw(const PxPolyline& points, const std::vector<uint8_t>& types);
  void Rectangle(double left, double top, double right, double bottom);
  void RoundRect(double left, double top, double right, double bottom, double width, double height);
  void Ellipse(double left, double top, double right, double bottom);
  enum class ArcKind { kArc, kArcTo, kChord, kPie };
  void Arc(ArcKind kind, double left, double top, double right, double bottom, PxPointF start,
           PxPointF end);
  void AngleArc(PxPointF centre, double radius, double start_degrees, double sweep_degrees);
  void SetPixel(PxPointF p, uint32_t colour);
  // Fills (left, top)-(right, bottom) with the brush through a ternary raster operation.
  void PatBlt(double left, double top, double right, double bottom, uint32_t rop);
  // Fills the rectangles (logical) with the brush.
  void FillRects(const std::vector<std::array<double, 4>>& rects, const PxBrushPaint& brush);
  // A bitmap (or none) into the logical rectangle; the source rectangle counts from the top.
  void StretchBlt(const PxImage* source, const uint8_t* source_alpha, double x, double y,
                  double width, double height, double source_x, double source_y,
                  double source_width, double source_height, uint32_t rop, int alpha);

  // Text at the logical reference point (the current position when the text alignment says
  // so) in the selected font; `advances` are logical units per character, or empty. Options
  // 2 (opaque) and 4 (clipped) take the logical rectangle.
  void TextOut(PxPointF reference, const std::u32string& text, const std::vector<double>& advances,
               uint32_t options, const std::array<double, 4>* rectangle);

  // --- Paths ---
  void BeginPath();
  void EndPath() { in_path_ = false; }
  void AbortPath();
  void CloseFigure();
  void FillPath();
  void StrokePath();
  void StrokeAndFillPath();
  void WidenPath();

  // --- Clipping ---
  void IntersectClipRect(double left, double top, double right, double bottom);
  void ExcludeClipRect(double left, double top, double right, double bottom);
  void OffsetClip(double dx, double dy);
  void SelectClipPath(int mode);
  // Rectangles in reference-device pixels, or logical ones; no rectangles with mode 5 (copy)
  // end the clipping.
  void SelectClipRects(const std::vector<std::array<double, 4>>& rects, int mode, bool logical);

 private:
  struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    PxPointF Apply(PxPointF p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  };
  struct State {
    PxMetaPen pen;
    PxBrushPaint brush;
    uint32_t background = 0xFFFFFF;
    bool opaque = true;
    bool winding = false;
    int rop2 = 13;
    bool clockwise = false;
    int map_mode = 1;
    double window[4] = {0, 0, 1, 1};  // origin x, y, extent x, y
    double viewport[4] = {0, 0, 1, 1};
    double world[6] = {1, 0, 0, 1, 0, 0};  // m11, m12, m21, m22, dx, dy
    PxPointF position;
    std::shared_ptr<const PxClipRegion> clip;
    PxMetaFont font;
    uint32_t text_colour = 0;
    uint32_t text_align = 0;
  };
  struct Figure {
    PxPolyline points;  // device
    bool closed = false;
  };

  const Affine& Transform();
  PxPolyline ToDevice(const PxPolyline& points);
  double DeviceLength(double logical);
  int CurveSegments(double left, double top, double right, double bottom);
  // Segments for the cubic curve of these logical control points, as it lands on the raster.
  int BezierSegments(PxPointF p0, PxPointF p1, PxPointF p2, PxPointF p3);
  void Prepare();
  // A shape: filled and outlined, or added to the open path.
  void Shape(const PxPolyline& logical, bool closed, bool fill);
  void Stroke(const std::vector<Figure>& figures);
  void Fill(const std::vector<Figure>& figures, bool winding);
  void AddToPath(const PxPolyline& device, bool closed);
  PxClipRegion RegionOf(const std::vector<PxPolyline>& device, bool winding) const;
  // Pays for a pass over every row and run of the clip and `other_spans` more runs.
  bool SpendOnClip(uint64_t other_spans);
  void CombineClip(const PxClipRegion& region, PxClipRegion::Op op);
  PxPolyline RectanglePoints(double left, double top, double right, double bottom) const;

  PxRasterCanvas* canvas_;
  State state_;
  std::vector<State> saved_;
  bool window_to_raster_ = false;
  double output_[4] = {1, 1, 0, 0};  // scale x, y, offset x, y
  double pixels_per_mm_[2] = {3.78, 3.78};
  Affine transform_;
  bool transform_valid_ = false;
  bool in_path_ = false;
  bool path_widened_ = false;
  std::vector<Figure> path_;
  size_t path_points_ = 0;
  std::unique_ptr<PxFontRasterizer> fonts_;  // made at the first text
};

}  // namespace vellumora::imagelib
