#pragma once

#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "render/dc/Brush.h"
#include "render/dc/DcColor.h"
#include "render/dc/DcGeometry.h"
#include "render/dc/DeviceCaps.h"
#include "render/dc/FontCache.h"
#include "render/dc/GdiConstants.h"
#include "render/dc/LogFont.h"
#include "render/dc/Pen.h"
#include "render/dc/ShapedLine.h"

namespace vellumora::render {

class DeviceImage;
class Region;

// A device context: the one drawing interface that preview, close-up and print all draw
// through. It keeps the drawing state (mapping mode and origins, selected pen, brush and font,
// colours, modes, clip, current position), converts logical coordinates to device pixels and
// hands each drawing call to its backend.
//
// Mapping: MM_TEXT (one unit = one device pixel, y down), MM_LOENGLISH (one unit = 0.01
// inch at the device's LOGPIXELS resolution, y up) and MM_ANISOTROPIC (each axis scaled by its
// viewport extent over its window extent). device = viewport origin + (logical -
// window origin) x scale, rounded to whole pixels. The backends never mirror their painter:
// text and images come out upright in both modes.
//
// Objects are values: Select* answers the previously selected one, so a caller restores it by
// selecting it again. Every call answers false (or an empty result) when it cannot draw.
class Dc {
 public:
  explicit Dc(const DeviceCaps& caps);
  virtual ~Dc();
  Dc(const Dc&) = delete;
  Dc& operator=(const Dc&) = delete;

  const DeviceCaps& Caps() const { return caps_; }
  int32_t GetDeviceCaps(int index) const { return GetDeviceCapsValue(caps_, index); }

  // Mapping. SetMapMode answers the previous mode, or 0 for an unknown mode (nothing changes).
  int SetMapMode(int mode);
  int GetMapMode() const { return state_.map_mode; }
  DcPoint SetWindowOrg(int32_t x, int32_t y);  // answers the previous origin
  DcPoint GetWindowOrg() const { return state_.window_org; }
  DcPoint SetViewportOrg(int32_t x, int32_t y);  // device units
  DcPoint GetViewportOrg() const { return state_.viewport_org; }
  // MM_ANISOTROPIC's scale: viewport extent / window extent on each axis. Both answer the
  // previous extent; a zero extent is refused (answers {0, 0}, nothing changes).
  DcSize SetWindowExt(int32_t cx, int32_t cy);
  DcSize SetViewportExt(int32_t cx, int32_t cy);
  DcPoint LPtoDP(DcPoint logical) const;
  DcPoint DPtoLP(DcPoint device) const;
  // Device pixels per logical unit; ScaleY is negative when the y axis points up.
  double ScaleX() const;
  double ScaleY() const;
  // The logical-to-device mapping as a transform (exact, not rounded).
  QTransform LogicalToDevice() const;

  // Objects and attributes. Each setter answers the previous value.
  Pen SelectPen(const Pen& pen);
  Brush SelectBrush(const Brush& brush);
  LogFont SelectFont(const LogFont& font);
  const Pen& CurrentPen() const { return state_.pen; }
  const Brush& CurrentBrush() const { return state_.brush; }
  const LogFont& CurrentFont() const { return state_.font; }
  ColorRef SetTextColor(ColorRef color);
  ColorRef GetTextColor() const { return state_.text_color; }
  ColorRef SetBkColor(ColorRef color);
  ColorRef GetBkColor() const { return state_.bk_color; }
  int SetBkMode(int mode);  // kTransparent or kOpaque; 0 for anything else
  int GetBkMode() const { return state_.bk_mode; }
  int SetPolyFillMode(int mode);  // kAlternate or kWinding; 0 for anything else
  int GetPolyFillMode() const { return state_.poly_fill_mode; }

  // Saves the whole state; answers its level (1 for the first). RestoreDC takes a level, or a
  // negative count back from the last save (-1 = the last); it drops that save and every later
  // one. False when there is no such save.
  int SaveDC();
  bool RestoreDC(int level);
  int SaveLevel() const { return static_cast<int>(saved_.size()); }

  // Clipping. The region is in logical units and is fixed in device space when selected (a
  // later change of mapping does not move it). Null removes the clip. Both answer the kind of
  // the clip that results (kNullRegion when nothing can be drawn any more).
  int SelectClipRegion(const Region* region);
  int IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The clip in device pixels, when there is one.
  const std::optional<QPainterPath>& DeviceClip() const { return state_.clip; }

  // Text, measured in logical units with the selected font. The extent is the advance width
  // and the cell height; a text holds no line breaks.
  DcSize GetTextExtentPoint32(std::string_view text);
  TextMetric GetTextMetrics();

  // Lines and shapes with the selected pen (outline) and brush (inside). Rectangles cover
  // [left, right) x [top, bottom) in device pixels, whatever the order of the corners.
  DcPoint MoveTo(int32_t x, int32_t y);  // answers the previous position
  DcPoint GetCurrentPosition() const { return state_.position; }
  bool LineTo(int32_t x, int32_t y);
  bool Polyline(std::span<const DcPoint> points);
  bool Polygon(std::span<const DcPoint> points);  // with the poly fill mode
  bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  bool RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipse_width,
                 int32_t ellipse_height);
  // Fills with the given brush, no outline.
  bool FillRect(const util::Rect& rect, const Brush& brush);
  bool FillRgn(const Region& region, const Brush& brush);
  bool PaintRgn(const Region& region);  // with the selected brush
  // A border of the given width and height (logical units) inside the region's edge.
  bool FrameRgn(const Region& region, const Brush& brush, int32_t width, int32_t height);

  // Text with its top-left corner at (x, y), in the text colour; in opaque background mode the
  // text cell is filled with the background colour first.
  bool TextOut(int32_t x, int32_t y, std::string_view text);
  // Text laid out in a rectangle (kDt* flags: left/centre/right, top/vertical centre/bottom for
  // a single line, one line per line break otherwise, tab expansion, no clipping, measuring
  // only). Answers the height of the text in logical units, 0 on failure. With kDtCalcRect the
  // rectangle's right and bottom become those of the text and nothing is drawn.
  int32_t DrawText(std::string_view text, util::Rect* rect, uint32_t format);
  // A part of a shaped line (ShapedLine::Whole for all of it) whose cell's top-left corner lies
  // at (x, y): each glyph and decoration lands where TextOut of the whole line would put it, in
  // the text colour; in opaque background mode the whole line's cell is filled first. The line
  // must have been shaped in the selected font.
  bool DrawShapedLine(int32_t x, int32_t y, const ShapedLine& line, const ShapedLine::Part& part);

  // Draws the source rectangle of the image into the destination rectangle, stretching as
  // needed (StretchDIBits): x_src counts from the left; y_src counts from the bottom row of a
  // bottom-up bitmap and from the top row of a top-down one. A destination whose device
  // extent runs against the source mirrors the picture, as the original call did; with the y
  // axis up that means a negative destination height draws upright.
  bool StretchDIBits(int32_t x_dest, int32_t y_dest, int32_t dest_width, int32_t dest_height,
                     int32_t x_src, int32_t y_src, int32_t src_width, int32_t src_height,
                     const DeviceImage& image);

 protected:
  // Backends implement the drawing; arguments are logical, as the caller gave them, and the
  // state above (ScaleX, LPtoDP, CurrentPen...) describes how to draw them.
  virtual bool OnLine(DcPoint from, DcPoint to) = 0;
  virtual bool OnPolyline(std::span<const DcPoint> points) = 0;
  virtual bool OnPolygon(std::span<const DcPoint> points) = 0;
  virtual bool OnRectangle(const util::Rect& rect) = 0;
  virtual bool OnEllipse(const util::Rect& rect) = 0;
  virtual bool OnRoundRect(const util::Rect& rect, int32_t ellipse_width,
                           int32_t ellipse_height) = 0;
  virtual bool OnFillRect(const util::Rect& rect, const Brush& brush) = 0;
  virtual bool OnFillRgn(const Region& region, const Brush& brush) = 0;
  virtual bool OnFrameRgn(const Region& region, const Brush& brush, int32_t width,
                          int32_t height) = 0;
  virtual bool OnTextOut(int32_t x, int32_t y, std::string_view bytes, const QString& text) = 0;
  virtual bool OnShapedLine(int32_t x, int32_t y, const ShapedLine& line,
                            const ShapedLine::Part& part) = 0;
  virtual bool OnStretchDIBits(int32_t x_dest, int32_t y_dest, int32_t dest_width,
                               int32_t dest_height, int32_t x_src, int32_t y_src, int32_t src_width,
                               int32_t src_height, const DeviceImage& image) = 0;
  // The clip changed (selected, intersected or restored).
  virtual void OnClipChanged() {}

  // The selected font made ready for measuring and drawing.
  const ResolvedFont& SelectedFont() { return fonts_.Resolve(state_.font); }
  void SetCaps(const DeviceCaps& caps) { caps_ = caps; }

 private:
  struct State {
    int map_mode = kMmText;
    DcPoint window_org;
    DcPoint viewport_org;
    DcSize window_ext{1, 1};
    DcSize viewport_ext{1, 1};
    Pen pen;
    Brush brush = Brush::Solid(0xFFFFFF);
    LogFont font;
    ColorRef text_color = 0x000000;
    ColorRef bk_color = 0xFFFFFF;
    int bk_mode = kOpaque;
    int poly_fill_mode = kAlternate;
    DcPoint position;
    std::optional<QPainterPath> clip;
  };
  int ClipKind() const;

  DeviceCaps caps_;
  State state_;
  std::vector<State> saved_;
  FontCache fonts_;
};

// Saves the device context's state and restores it when the scope ends, so a translate, clip
// or selection made inside cannot leak out. Restoring can run out of memory too (a printer's
// document writes the restored clip): while an error already unwinds the drawing, that second
// failure is dropped so the first reaches the print job; otherwise it is passed on.
class DcSaveGuard {
 public:
  explicit DcSaveGuard(Dc& dc)
      : dc_(dc), level_(dc.SaveDC()), unwinding_(std::uncaught_exceptions()) {}
  ~DcSaveGuard() noexcept(false) {
    try {
      dc_.RestoreDC(level_);
    } catch (...) {
      if (std::uncaught_exceptions() == unwinding_) throw;
    }
  }
  DcSaveGuard(const DcSaveGuard&) = delete;
  DcSaveGuard& operator=(const DcSaveGuard&) = delete;

 private:
  Dc& dc_;
  int level_;
  int unwinding_;
};

}  // namespace vellumora::render
