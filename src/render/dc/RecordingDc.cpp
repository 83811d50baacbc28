/*
 * Each drawing hook flattens its arguments into a list of integers and passes it to Record. Record
 * stores it with a snapshot of the mapping mode, window origin, pen, font, text colour and
 * background mode, plus the brush the call fills with, and appends it to the log. The hooks return
 * true, so the drawing code sees success. CallsNamed and CallStrings read the log back in order,
 * for comparison with expected output.
 */
#include "render/dc/RecordingDc.h"

#include "render/dc/DeviceImage.h"
#include "render/dc/Region.h"

namespace vellumora::render {

// Numbers are comma separated and the text, if any, is quoted after them: TextOut at (10, 20) with
// "Hi" gives TextOut(10,20,"Hi"), and a note with no numbers gives StartDoc("Report").
std::string DcCall::ToString() const {
  std::string out = name + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ",";
    out += std::to_string(args[i]);
  }
  // The comma before the quote appears only when numbers come first.
  if (!text.empty()) out += (args.empty() ? "\"" : ",\"") + text + "\"";
  return out + ")";
}

RecordingDc::RecordingDc(const DeviceCaps& caps) : Dc(caps) {}

// Copies the matching calls in log order; a name never recorded gives an empty vector.
std::vector<DcCall> RecordingDc::CallsNamed(std::string_view name) const {
  std::vector<DcCall> out;
  for (const DcCall& call : calls_)
    if (call.name == name) out.push_back(call);
  return out;
}

std::vector<std::string> RecordingDc::CallStrings() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const DcCall& call : calls_) out.push_back(call.ToString());
  return out;
}

// Notes carry no numbers and store the currently selected brush, as the calls that do not fill do.
void RecordingDc::Note(std::string name, std::string text) {
  Record(std::move(name), {}, CurrentBrush()).text = std::move(text);
}

// Returns the stored entry so callers can set its text; the reference stays valid only until the
// next call is appended to the vector.
DcCall& RecordingDc::Record(std::string name, std::vector<int32_t> args, const Brush& brush) {
  DcCall call;
  call.name = std::move(name);
  call.args = std::move(args);
  call.map_mode = GetMapMode();
  call.window_org = GetWindowOrg();
  call.pen = CurrentPen();
  call.brush = brush;
  call.font = CurrentFont();
  call.text_color = GetTextColor();
  call.bk_mode = GetBkMode();
  calls_.push_back(std::move(call));
  return calls_.back();
}

// Points become x0, y0, x1, y1...: (1, 2), (3, 4) gives 1, 2, 3, 4.
std::vector<int32_t> RecordingDc::Flatten(std::span<const DcPoint> points) {
  std::vector<int32_t> out;
  out.reserve(points.size() * 2);
  for (DcPoint p : points) {
    out.push_back(p.x);
    out.push_back(p.y);
  }
  return out;
}

bool RecordingDc::OnLine(DcPoint from, DcPoint to) {
  Record("LineTo", {from.x, from.y, to.x, to.y}, CurrentBrush());
  return true;
}

bool RecordingDc::OnPolyline(std::span<const DcPoint> points) {
  Record("Polyline", Flatten(points), CurrentBrush());
  return true;
}

bool RecordingDc::OnPolygon(std::span<const DcPoint> points) {
  Record("Polygon", Flatten(points), CurrentBrush());
  return true;
}

bool RecordingDc::OnRectangle(const util::Rect& r) {
  Record("Rectangle", {r.left, r.top, r.right, r.bottom}, CurrentBrush());
  return true;
}

bool RecordingDc::OnEllipse(const util::Rect& r) {
  Record("Ellipse", {r.left, r.top, r.right, r.bottom}, CurrentBrush());
  return true;
}

bool RecordingDc::OnRoundRect(const util::Rect& r, int32_t ellipse_width, int32_t ellipse_height) {
  Record("RoundRect", {r.left, r.top, r.right, r.bottom, ellipse_width, ellipse_height},
         CurrentBrush());
  return true;
}

bool RecordingDc::OnFillRect(const util::Rect& r, const Brush& brush) {
  Record("FillRect", {r.left, r.top, r.right, r.bottom}, brush);
  return true;
}

// Regions are logged by their bounding box.
bool RecordingDc::OnFillRgn(const Region& region, const Brush& brush) {
  // An empty region logs the default-constructed Rect that Region::Box returns.
  util::Rect box = region.Box();
  Record("FillRgn", {box.left, box.top, box.right, box.bottom}, brush);
  return true;
}

bool RecordingDc::OnFrameRgn(const Region& region, const Brush& brush, int32_t width,
                             int32_t height) {
  util::Rect box = region.Box();
  Record("FrameRgn", {box.left, box.top, box.right, box.bottom, width, height}, brush);
  return true;
}

// The raw bytes are logged; the decoded text is ignored.
bool RecordingDc::OnTextOut(int32_t x, int32_t y, std::string_view bytes, const QString&) {
  Record("TextOut", {x, y}, CurrentBrush()).text = std::string(bytes);
  return true;
}

bool RecordingDc::OnShapedLine(int32_t x, int32_t y, const ShapedLine& line,
                               const ShapedLine::Part& part) {
  Record("ShapedLine",
         {x, y, static_cast<int32_t>(part.glyphs), static_cast<int32_t>(part.decorations.size())},
         CurrentBrush())
      .text = line.Bytes();
  return true;
}

bool RecordingDc::OnStretchDIBits(int32_t x_dest, int32_t y_dest, int32_t dest_width,
                                  int32_t dest_height, int32_t x_src, int32_t y_src,
                                  int32_t src_width, int32_t src_height, const DeviceImage& image) {
  // The image's full width and height follow the source rectangle, so a test can tell a part of an
  // image from all of it.
  Record("StretchDIBits",
         {x_dest, y_dest, dest_width, dest_height, x_src, y_src, src_width, src_height,
          image.Width(), image.Height()},
         CurrentBrush());
  return true;
}

}  // namespace vellumora::render
