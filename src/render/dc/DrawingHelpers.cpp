/*
 * Small drawing routines built on a Dc. They centre a multi-line text block, draw an outline as
 * four lines, and load a BMP file into a pattern brush. They also draw bitmaps with StretchDIBits.
 * The util::Dib overloads convert to a DeviceImage and pass on to the DeviceImage versions, which
 * turn a top-based source rectangle into the bitmap's own vertical origin.
 */
#include "render/dc/DrawingHelpers.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "util/Win32File.h"

namespace vellumora::render {
namespace {

// Pattern files are 8 x 8 bitmaps; anything near this size is not one.
constexpr int64_t kMaxPatternFileBytes = 64 << 20;

}  // namespace

util::Rect CenterTextBlock(Dc& dc, std::string_view text, const util::Rect& rect) {
  int32_t widest = 0;
  int32_t tallest = 0;
  int32_t lines = 0;
  size_t start = 0;
  // `<=` measures one more piece after the last line feed, so "a\n" counts as two lines and an
  // empty text as one empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    DcSize extent = dc.GetTextExtentPoint32(text.substr(start, end - start));
    widest = std::max(widest, extent.cx);
    tallest = std::max(tallest, extent.cy);
    ++lines;
    start = end + 1;
  }
  int32_t width = widest;
  int32_t height = tallest * lines;
  // Integer division: in a rectangle 0..101 wide, a block 30 wide starts at (101 - 30) / 2 = 35.
  int32_t left = (rect.left + rect.right - width) / 2;
  int32_t top = (rect.top + rect.bottom - height) / 2;
  return util::Rect{left, top, left + width, top + height};
}

void DrawRectOutline(Dc& dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  dc.MoveTo(left, top);
  dc.LineTo(right, top);
  dc.MoveTo(left, bottom);
  dc.LineTo(right, bottom);
  dc.MoveTo(left, top);
  dc.LineTo(left, bottom);
  dc.MoveTo(right, top);
  dc.LineTo(right, bottom);
}

bool CreatePatternBrushFromFile(const std::string& file, Brush* brush) {
  std::vector<uint8_t> bytes;
  // An empty or unreadable file gives false before any decoding is tried.
  if (!util::ReadWholeFile(file, kMaxPatternFileBytes, &bytes) || bytes.empty()) return false;
  DeviceImage image = DeviceImage::FromBmpFile(bytes);
  if (image.IsNull()) return false;
  *brush = Brush::Pattern(image);
  return true;
}

bool DrawDib(Dc& dc, const DeviceImage& image, int32_t dest_left, int32_t dest_top,
             int32_t dest_right, int32_t dest_bottom, int32_t src_left, int32_t src_top,
             int32_t src_right, int32_t src_bottom) {
  // In a bottom-up bitmap 100 rows high, a source with top 10 and bottom 30 starts at stored row
  // 100 - 30 = 70.
  int32_t y_src = image.BottomUp() ? image.Height() - src_bottom : src_top;
  return dc.StretchDIBits(dest_left, dest_top, dest_right - dest_left, dest_bottom - dest_top,
                          src_left, y_src, src_right - src_left, src_bottom - src_top, image);
}

bool DrawDibWhole(Dc& dc, const DeviceImage& image, int32_t left, int32_t top, int32_t right,
                  int32_t bottom) {
  return DrawDib(dc, image, left, top, right, bottom, 0, 0, image.Width(), image.Height());
}

bool DrawDib(Dc& dc, const util::Dib& dib, int32_t dest_left, int32_t dest_top, int32_t dest_right,
             int32_t dest_bottom, int32_t src_left, int32_t src_top, int32_t src_right,
             int32_t src_bottom) {
  // A new DeviceImage is made from the Dib on each call.
  return DrawDib(dc, DeviceImage::FromDib(dib), dest_left, dest_top, dest_right, dest_bottom,
                 src_left, src_top, src_right, src_bottom);
}

bool DrawDibWhole(Dc& dc, const util::Dib& dib, int32_t left, int32_t top, int32_t right,
                  int32_t bottom) {
  return DrawDibWhole(dc, DeviceImage::FromDib(dib), left, top, right, bottom);
}

}  // namespace vellumora::render
