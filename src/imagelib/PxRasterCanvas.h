#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vellumora::imagelib {

class PxClipRegion;
class PxImage;

struct PxPointF {
  double x = 0;
  double y = 0;
};
using PxPolyline = std::vector<PxPointF>;

// The part [t0, t1] of the segment from a to b inside the rectangle (Liang-Barsky); false when
// nothing of it is.
bool ClipSegmentParameters(PxPointF a, PxPointF b, double left, double top, double right,
                           double bottom, double* t0, double* t1);

// How an area is painted: a solid colour, one of the six hatch patterns over the background,
// a tiled bitmap, or nothing. Colours are 0x00BBGGRR.
struct PxBrushPaint {
  enum class Kind { kNull, kSolid, kHatch, kPattern };
  Kind kind = Kind::kSolid;
  uint32_t colour = 0xFFFFFF;
  int hatch = 0;
  std::shared_ptr<const PxImage> pattern;
};

// A 24-bit raster (rows from the top, blue, green, red) that the metafile player draws into:
// filled polygons, one-pixel lines with the cosmetic pen styles, and bitmap transfers with
// raster operations. Every pixel written passes the clip region, when one is set.
class PxRasterCanvas {
 public:
  // `budget` is the work the drawing may take (see SpendWork).
  PxRasterCanvas(int32_t width, int32_t height, uint32_t background, uint64_t budget);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  const uint8_t* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * stride_; }

  // Set before each operation: the clip (null for the whole raster), the binary raster
  // operation of pens and brushes (1 to 16, 13 copies), the background of hatches and gaps.
  void SetClip(const PxClipRegion* clip) { clip_ = clip; }
  void SetRop2(int rop2);
  void SetBackground(uint32_t colour, bool opaque) {
    background_ = colour;
    opaque_ = opaque;
  }

  // Fills the polygons (closed implicitly) with the even-odd or the winding rule, a pixel being
  // inside when its centre is.
  void FillPolygons(const std::vector<PxPolyline>& polygons, bool winding,
                    const PxBrushPaint& paint);
  // A one-pixel line through the points, the last point left out as a pen does; `style` is a
  // pen style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 8 alternate).
  void DrawThinLine(const PxPolyline& points, bool closed, uint32_t colour, int style);
  void SetPixel(int32_t x, int32_t y, uint32_t colour);

  // A bitmap transfer into the device rectangle (x, y, width, height; negative sizes mirror)
  // from the source rectangle of `source` (top-down pixel coordinates), nearest pixel, with a
  // ternary raster operation on the source, the brush and the raster. Without a source only
  // the brush and the raster take part. `alpha` (0 to 255, or -1 for none) blends instead,
  // with `source_alpha` (premultiplied, rows from the top) when given.
  struct Transfer {
    const PxImage* source = nullptr;
    const uint8_t* source_alpha = nullptr;
    double source_x = 0, source_y = 0, source_width = 0, source_height = 0;
    double x = 0, y = 0, width = 0, height = 0;
    uint32_t rop = 0x00CC0020;  // SRCCOPY
    const PxBrushPaint* brush = nullptr;
    int alpha = -1;
  };
  void Blit(const Transfer& t);

  // The runs [x0, x1) of each row inside the polygons (also for region making).
  void ScanConvert(const std::vector<PxPolyline>& polygons, bool winding,
                   const std::function<void(int32_t, int32_t, int32_t)>& emit);

  // Every operation spends from a budget of work sized from what the picture can honestly
  // cost (BudgetFor); once it is spent nothing more is drawn, so that a hostile file can
  // neither keep the player busy nor make it hold more than a bounded amount of geometry, and
  // the picture is refused whole. A unit of work is about a nanosecond of this code, and each
  // step is charged what it was measured to cost (bench/imagelib, metafile_bench
  // --calibrate): points read, mapped and made, edges built and sorted, every active edge of
  // every row and the steps that keep their crossings in order, runs handed on and the rows
  // they reach, pixels written, regions combined, glyphs loaded and drawn, bitmaps unpacked.
  bool BudgetLeft() const { return !exhausted_; }
  uint64_t WorkLeft() const { return budget_; }
  uint64_t WorkSpent() const { return spent_; }
  // Takes `work` from the budget; false (and the budget spent) when it is not there.
  bool SpendWork(uint64_t work);
  // The budget of a picture of `bytes` (the metafile) drawn on a raster of the size.
  static uint64_t BudgetFor(int32_t width, int32_t height, uint64_t bytes);

  // What one point of geometry costs: made, turned into an edge and kept.
  static constexpr uint64_t kWorkPerPoint = 12;
  // One comparison of a sort.
  static constexpr uint64_t kWorkPerComparison = 3;
  // Sorting n things: n log2 n comparisons.
  static uint64_t SortWork(uint64_t n);
  // An active edge on one row: its crossing found and walked; a crossing moved one place by
  // the insertion sort that keeps them in order.
  static constexpr uint64_t kWorkPerEdgeRow = 6;
  static constexpr uint64_t kWorkPerMove = 2;
  // A row of a polygon, a run of pixels handed on, a line segment looked at.
  static constexpr uint64_t kWorkPerRow = 16;
  static constexpr uint64_t kWorkPerSpan = 48;
  static constexpr uint64_t kWorkPerSegment = 56;
  // A pixel written with a solid colour, or mixed with a raster operation, a hatch or a
  // pattern; a pixel of a bitmap transfer.
  static constexpr uint64_t kWorkPerPixel = 1;
  static constexpr uint64_t kWorkPerMixedPixel = 5;
  static constexpr uint64_t kWorkPerBitmapPixel = 6;
  static constexpr uint64_t kWorkPerMixedBitmapPixel = 13;
  // A step of a one-pixel line.
  static constexpr uint64_t kWorkPerLinePixel = 4;
  // Reaching a row of the raster: the rows of a large raster lie far apart in memory. A row
  // that a line steps down to comes after its neighbour, and the processor fetches it ahead;
  // the first rows of a fill, a run or a glyph come from wherever they are.
  uint64_t SteppedRowWork() const { return pixels_.size() > (size_t{16} << 20) ? 24 : 2; }
  uint64_t RowWork() const {
    return pixels_.size() > (size_t{16} << 20) ? 64 : pixels_.size() > (size_t{4} << 20) ? 16 : 2;
  }
  // A fill: its edges and rows set up.
  static constexpr uint64_t kWorkPerFill = 240;

 private:
  uint32_t BrushColourAt(const PxBrushPaint& paint, int32_t x, int32_t y, bool* skip) const;
  void PaintSpan(int32_t y, int32_t x0, int32_t x1, const PxBrushPaint& paint);
  // Calls `body` for the parts of [x0, x1) of row y that the clip lets through.
  void ForClipped(int32_t y, int32_t x0, int32_t x1,
                  const std::function<void(int32_t, int32_t)>& body) const;
  void Put(int32_t x, int32_t y, uint32_t colour);  // through the raster operation

  int32_t width_;
  int32_t height_;
  size_t stride_;
  std::vector<uint8_t> pixels_;
  const PxClipRegion* clip_ = nullptr;
  int rop2_ = 13;
  uint8_t rop2_table_ = 0xF0;  // the binary operation as a ternary table
  // The last pen colour mixed (when known) and what the operation makes of it over set and
  // clear bits.
  bool mix_known_ = false;
  uint32_t mix_colour_ = 0;
  uint8_t mix_set_[3] = {};
  uint8_t mix_clear_[3] = {};
  uint32_t background_ = 0xFFFFFF;
  bool opaque_ = true;
  uint64_t budget_;
  uint64_t spent_ = 0;
  bool exhausted_ = false;
};

}  // namespace vellumora::imagelib
