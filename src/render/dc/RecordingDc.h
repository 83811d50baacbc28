#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/dc/Dc.h"

namespace vellumora::render {

// One call a RecordingDc received, with the state it would have drawn with.
struct DcCall {
  std::string name;           // "Rectangle", "TextOut", "StretchDIBits", "StartPage"...
  std::vector<int32_t> args;  // the call's numbers in order, logical units as given
  std::string text;           // TextOut's text; StartDoc's document name
  int map_mode = 0;
  DcPoint window_org;
  Pen pen;
  Brush brush;  // the brush the call fills with (FillRgn's own, or the selected one)
  LogFont font;
  ColorRef text_color = 0;
  int bk_mode = 0;

  // "Name(a,b,c)" or "Name(a,b,\"text\")": enough to compare a drawing with what was meant.
  std::string ToString() const;
};

// A device context that draws nothing and logs every drawing call with its logical
// coordinates, for tests of the drawing, layout and printing code. It measures text exactly as
// the drawing backends do, so layouts built on it match real ones. The default capabilities
// are those of a 100-dpi image of 850 x 1100 pixels (one MM_LOENGLISH unit per pixel).
class RecordingDc : public Dc {
 public:
  explicit RecordingDc(const DeviceCaps& caps = ImageDeviceCaps(850, 1100, 100, 100));

  const std::vector<DcCall>& Calls() const { return calls_; }
  std::vector<DcCall> CallsNamed(std::string_view name) const;
  // ToString() of every call, in order.
  std::vector<std::string> CallStrings() const;
  void Clear() { calls_.clear(); }
  // Adds an event that is not a drawing call (the document steps of a RecordingDocument).
  void Note(std::string name, std::string text = {});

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
  // Recorded as "ShapedLine" with x, y, the glyphs and the decorations drawn, and the line's
  // whole text.
  bool OnShapedLine(int32_t x, int32_t y, const ShapedLine& line,
                    const ShapedLine::Part& part) override;
  bool OnStretchDIBits(int32_t x_dest, int32_t y_dest, int32_t dest_width, int32_t dest_height,
                       int32_t x_src, int32_t y_src, int32_t src_width, int32_t src_height,
                       const DeviceImage& image) override;

 private:
  DcCall& Record(std::string name, std::vector<int32_t> args, const Brush& brush);
  static std::vector<int32_t> Flatten(std::span<const DcPoint> points);

  std::vector<DcCall> calls_;
};

}  // namespace vellumora::render
