#include "imagelib/PxRasterCanvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "imagelib/PxClipRegion.h"
#include "imagelib/PxImage.h"

namespace vellumora::imagelib {
namespace {

// Coordinates far outside any raster are pulled in, so that no product overflows.
constexpr double kFar = 1e7;

double Tame(double v) { return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : 0.0; }

// A ternary raster operation on bytes: bit i of the table is the result for the inputs whose
// bits make i (pattern 4, source 2, destination 1). Each input picks, bit by bit, between two
// halves of the table, held as whole bytes of its bits.
class Ternary {
 public:
  explicit Ternary(uint8_t table) {
    for (int i = 0; i < 8; ++i) all_[i] = ((table >> i) & 1) != 0 ? 0xFF : 0;
  }
  uint8_t operator()(uint8_t p, uint8_t s, uint8_t d) const {
    const uint8_t s1 = Pick(s, Pick(d, all_[7], all_[6]), Pick(d, all_[5], all_[4]));
    const uint8_t s0 = Pick(s, Pick(d, all_[3], all_[2]), Pick(d, all_[1], all_[0]));
    return Pick(p, s1, s0);
  }

 private:
  static uint8_t Pick(uint8_t x, uint8_t set, uint8_t clear) {
    return static_cast<uint8_t>((x & set) | (~x & clear));
  }
  uint8_t all_[8];
};

// The ternary table that copies the source.
constexpr uint8_t kSourceCopy = 0xCC;

// A binary raster operation (pen and destination) as the ternary table that ignores the source.
uint8_t TableOfRop2(int rop2) {
  const int t = rop2 - 1;
  uint8_t table = 0;
  for (int i = 0; i < 8; ++i) {
    const int p = (i >> 2) & 1;
    const int d = i & 1;
    if (((t >> ((p << 1) | d)) & 1) != 0) table = static_cast<uint8_t>(table | (1 << i));
  }
  return table;
}

bool HatchBit(int hatch, int32_t x, int32_t y) {
  const int32_t u = x & 7;
  const int32_t v = y & 7;
  switch (hatch) {
    case 0:  // horizontal
      return v == 4;
    case 1:  // vertical
      return u == 4;
    case 2:  // forward diagonal, top left to bottom right
      return u == v;
    case 3:  // backward diagonal
      return u == 7 - v;
    case 4:  // cross
      return u == 4 || v == 4;
    default:  // diagonal cross
      return u == v || u == 7 - v;
  }
}

constexpr uint32_t ToColourRef(const PxRgbQuad& q) {
  return q.red | (uint32_t{q.green} << 8) | (uint32_t{q.blue} << 16);
}

// Cuts the segment to a margin around the raster; false when nothing is left.
bool ClipSegment(PxPointF* a, PxPointF* b, int32_t width, int32_t height) {
  double t0 = 0;
  double t1 = 1;
  if (!ClipSegmentParameters(*a, *b, -2, -2, width + 1, height + 1, &t0, &t1)) return false;
  const double dx = b->x - a->x;
  const double dy = b->y - a->y;
  const PxPointF start{a->x + t0 * dx, a->y + t0 * dy};
  *b = {a->x + t1 * dx, a->y + t1 * dy};
  *a = start;
  return true;
}

struct Edge {
  double y_top;
  double y_bottom;
  double x_at_top;
  double slope;  // dx per dy
  int direction;
};

}  // namespace

bool ClipSegmentParameters(PxPointF a, PxPointF b, double left, double top, double right,
                           double bottom, double* t0, double* t1) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
  *t0 = 0;
  *t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      *t0 = std::max(*t0, r);
    } else {
      *t1 = std::min(*t1, r);
    }
    if (*t0 > *t1) return false;
  }
  return true;
}

PxRasterCanvas::PxRasterCanvas(int32_t width, int32_t height, uint32_t background, uint64_t budget)
    : width_(width), height_(height), stride_(static_cast<size_t>(width) * 3), budget_(budget) {
  pixels_.resize(stride_ * static_cast<size_t>(height));
  for (size_t i = 0; i < pixels_.size(); i += 3) {
    pixels_[i] = static_cast<uint8_t>(background >> 16);
    pixels_[i + 1] = static_cast<uint8_t>(background >> 8);
    pixels_[i + 2] = static_cast<uint8_t>(background);
  }
}

uint64_t PxRasterCanvas::BudgetFor(int32_t width, int32_t height, uint64_t bytes) {
  // What a picture can honestly cost grows with its pixels (a busy picture paints each of them
  // many times over, in fills, wide lines, text and bitmaps) and with its bytes (every point
  // of an outline, a curve or a line is mapped, made into edges, stroked and swept across the
  // few rows it spans). The exports of Inkscape, pstoedit and LibreOffice measured take at most
  // 85 units a byte beyond 32 a pixel and the floor; a crafted file costs thousands a byte (a
  // zigzag's points span the whole picture), so that one of 1 MB runs out within about a second
  // at 4000 x 4000. The floor lets a small picture be drawn from a detailed drawing.
  const uint64_t pixels = uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0));
  return 32 * pixels + 320 * bytes + (uint64_t{1} << 26);
}

uint64_t PxRasterCanvas::SortWork(uint64_t n) {
  return n * static_cast<uint64_t>(std::bit_width(n)) * kWorkPerComparison;
}

void PxRasterCanvas::SetRop2(int rop2) {
  rop2 = rop2 >= 1 && rop2 <= 16 ? rop2 : 13;
  if (rop2 == rop2_) return;
  rop2_ = rop2;
  rop2_table_ = TableOfRop2(rop2_);
  mix_known_ = false;
}

bool PxRasterCanvas::SpendWork(uint64_t work) {
  if (budget_ < work) {
    spent_ += budget_;
    budget_ = 0;
    exhausted_ = true;
    return false;
  }
  budget_ -= work;
  spent_ += work;
  return true;
}

void PxRasterCanvas::ScanConvert(const std::vector<PxPolyline>& polygons, bool winding,
                                 const std::function<void(int32_t, int32_t, int32_t)>& emit) {
  const int32_t width = width_;
  const int32_t height = height_;
  uint64_t points = 0;
  for (const PxPolyline& polygon : polygons) points += polygon.size();
  if (!SpendWork(kWorkPerFill + points * kWorkPerPoint + SortWork(points))) return;
  std::vector<Edge> edges;
  edges.reserve(points);
  for (const PxPolyline& polygon : polygons) {
    for (size_t i = 0; i < polygon.size(); ++i) {
      PxPointF a{Tame(polygon[i].x), Tame(polygon[i].y)};
      const PxPointF& next = polygon[(i + 1) % polygon.size()];
      PxPointF b{Tame(next.x), Tame(next.y)};
      if (a.y == b.y) continue;
      const int direction = b.y > a.y ? 1 : -1;
      if (a.y > b.y) std::swap(a, b);
      edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), direction});
    }
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(),
            [](const Edge& l, const Edge& r) { return l.y_top < r.y_top; });
  double lowest = edges.front().y_bottom;
  for (const Edge& e : edges) lowest = std::max(lowest, e.y_bottom);
  const auto first_row = static_cast<int32_t>(std::max(0.0, std::floor(edges.front().y_top)));
  const auto end_row = static_cast<int32_t>(std::min<double>(height, std::ceil(lowest)));
  // The edges that cross the row, kept in the order of their crossings: from one row to the
  // next that order changes little, and an insertion sort puts it right in a step or two an
  // edge. Where it would take longer, a full sort does it.
  struct Crossing {
    double x;
    int direction;
    const Edge* edge;
    bool operator<(const Crossing& other) const {
      return x < other.x || (x == other.x && direction < other.direction);
    }
  };
  std::vector<Crossing> active;
  std::vector<Crossing> entering;
  std::vector<Crossing> merged;
  size_t next_edge = 0;
  for (int32_t y = first_row; y < end_row; ++y) {
    const double centre = y + 0.5;
    entering.clear();
    while (next_edge < edges.size() && edges[next_edge].y_top <= centre) {
      entering.push_back({0, edges[next_edge].direction, &edges[next_edge]});
      ++next_edge;
    }
    // Every active edge is looked at to drop those that end, and the crossings of the others
    // are found, also those far outside.
    if (!SpendWork(kWorkPerRow + (active.size() + entering.size()) * kWorkPerEdgeRow)) return;
    std::erase_if(active, [&](const Crossing& c) { return c.edge->y_bottom <= centre; });
    std::erase_if(entering, [&](const Crossing& c) { return c.edge->y_bottom <= centre; });
    for (std::vector<Crossing>* list : {&active, &entering}) {
      for (Crossing& c : *list) c.x = c.edge->x_at_top + (centre - c.edge->y_top) * c.edge->slope;
    }
    const uint64_t most_moves = SortWork(active.size()) / kWorkPerComparison;
    uint64_t moves = 0;
    for (size_t i = 1; i < active.size() && moves <= most_moves; ++i) {
      const Crossing c = active[i];
      size_t j = i;
      for (; j > 0 && c < active[j - 1]; --j) active[j] = active[j - 1];
      active[j] = c;
      moves += i - j;
    }
    uint64_t sorting = moves * kWorkPerMove;
    if (moves > most_moves) {
      std::sort(active.begin(), active.end());
      sorting += SortWork(active.size());
    }
    // The edges that begin on this row are sorted apart and merged in.
    if (!entering.empty()) {
      std::sort(entering.begin(), entering.end());
      merged.resize(active.size() + entering.size());
      std::merge(active.begin(), active.end(), entering.begin(), entering.end(), merged.begin());
      active.swap(merged);
      sorting += SortWork(entering.size()) + active.size() * kWorkPerMove;
    }
    if (!SpendWork(sorting)) return;
    const std::vector<Crossing>& crossings = active;
    // Stretches between crossings that stay inside make one run: the pieces of a wide line
    // overlap a great deal.
    int inside = 0;
    double run_from = 0;
    bool in_run = false;
    for (size_t i = 0; i < crossings.size(); ++i) {
      inside = winding ? inside + crossings[i].direction : inside ^ 1;
      if (!in_run) {
        in_run = inside != 0 && i + 1 < crossings.size();
        run_from = crossings[i].x;
        continue;
      }
      if (inside != 0 && i + 1 < crossings.size()) continue;
      in_run = false;
      const auto from = static_cast<int32_t>(std::max(0.0, std::ceil(run_from - 0.5)));
      const auto to =
          static_cast<int32_t>(std::min<double>(width, std::ceil(crossings[i].x - 0.5)));
      if (from < to) {
        if (!SpendWork(kWorkPerSpan + RowWork())) return;
        emit(y, from, to);
        if (!BudgetLeft()) return;
      }
      in_run = inside != 0 && i + 1 < crossings.size();
      run_from = crossings[i].x;
    }
  }
}

void PxRasterCanvas::ForClipped(int32_t y, int32_t x0, int32_t x1,
                                const std::function<void(int32_t, int32_t)>& body) const {
  if (y < 0 || y >= height_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_);
  if (x0 >= x1) return;
  if (clip_ == nullptr) {
    body(x0, x1);
  } else {
    clip_->Clip(y, x0, x1, body);
  }
}

void PxRasterCanvas::Put(int32_t x, int32_t y, uint32_t colour) {
  uint8_t* p = pixels_.data() + static_cast<size_t>(y) * stride_ + static_cast<size_t>(x) * 3;
  const uint8_t in[3] = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                         static_cast<uint8_t>(colour)};
  if (rop2_ == 13) {
    p[0] = in[0];
    p[1] = in[1];
    p[2] = in[2];
    return;
  }
  // The operation is bitwise: for one pen colour each bit of the result is the bit the table
  // gives where the raster's bit is set, or where it is clear.
  if (!mix_known_ || colour != mix_colour_) {
    mix_known_ = true;
    mix_colour_ = colour;
    for (int c = 0; c < 3; ++c) {
      mix_set_[c] = Ternary(rop2_table_)(in[c], 0, 0xFF);
      mix_clear_[c] = Ternary(rop2_table_)(in[c], 0, 0);
    }
  }
  for (int c = 0; c < 3; ++c) {
    p[c] = static_cast<uint8_t>((p[c] & mix_set_[c]) | (~p[c] & mix_clear_[c]));
  }
}

uint32_t PxRasterCanvas::BrushColourAt(const PxBrushPaint& paint, int32_t x, int32_t y,
                                       bool* skip) const {
  *skip = false;
  switch (paint.kind) {
    case PxBrushPaint::Kind::kSolid:
      return paint.colour;
    case PxBrushPaint::Kind::kHatch:
      if (HatchBit(paint.hatch, x, y)) return paint.colour;
      *skip = !opaque_;
      return background_;
    case PxBrushPaint::Kind::kPattern: {
      const PxImage& tile = *paint.pattern;
      const int32_t u = x % tile.Width();
      const int32_t v = tile.Height() - 1 - y % tile.Height();
      return ToColourRef(tile.ColourAt(u, v));
    }
    default:
      *skip = true;
      return 0;
  }
}

void PxRasterCanvas::PaintSpan(int32_t y, int32_t x0, int32_t x1, const PxBrushPaint& paint) {
  const bool solid = paint.kind == PxBrushPaint::Kind::kSolid && rop2_ == 13;
  const uint64_t work = solid ? kWorkPerPixel : kWorkPerMixedPixel;
  if (!SpendWork(static_cast<uint64_t>(std::max(x1 - x0, 0)) * work)) return;
  ForClipped(y, x0, x1, [&](int32_t from, int32_t to) {
    if (solid) {
      const uint8_t bgr[3] = {static_cast<uint8_t>(paint.colour >> 16),
                              static_cast<uint8_t>(paint.colour >> 8),
                              static_cast<uint8_t>(paint.colour)};
      uint8_t* p = pixels_.data() + static_cast<size_t>(y) * stride_ + size_t{3} * from;
      for (int32_t x = from; x < to; ++x, p += 3) std::copy(bgr, bgr + 3, p);
      return;
    }
    for (int32_t x = from; x < to; ++x) {
      bool skip = false;
      const uint32_t colour = BrushColourAt(paint, x, y, &skip);
      if (!skip) Put(x, y, colour);
    }
  });
}

void PxRasterCanvas::FillPolygons(const std::vector<PxPolyline>& polygons, bool winding,
                                  const PxBrushPaint& paint) {
  if (paint.kind == PxBrushPaint::Kind::kNull) return;
  if (paint.kind == PxBrushPaint::Kind::kPattern &&
      (paint.pattern == nullptr || !paint.pattern->IsValid())) {
    return;
  }
  ScanConvert(polygons, winding,
              [&](int32_t y, int32_t x0, int32_t x1) { PaintSpan(y, x0, x1, paint); });
}

void PxRasterCanvas::SetPixel(int32_t x, int32_t y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (clip_ != nullptr && !clip_->Contains(x, y)) return;
  Put(x, y, colour);
}

void PxRasterCanvas::DrawThinLine(const PxPolyline& points, bool closed, uint32_t colour,
                                  int style) {
  static const std::vector<int> kPatterns[] = {
      {}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}, {}, {}, {}, {1, 1}};
  const std::vector<int>& pattern = style >= 0 && style <= 8 ? kPatterns[style] : kPatterns[0];
  size_t dash = 0;
  int left = pattern.empty() ? 0 : pattern[0];
  const size_t count = closed ? points.size() : points.size() - (points.empty() ? 0 : 1);
  const uint64_t row_work = SteppedRowWork();
  for (size_t i = 0; i < count; ++i) {
    PxPointF a{Tame(points[i].x), Tame(points[i].y)};
    PxPointF b{Tame(points[(i + 1) % points.size()].x), Tame(points[(i + 1) % points.size()].y)};
    if (!SpendWork(kWorkPerSegment)) return;
    if (!ClipSegment(&a, &b, width_, height_)) continue;
    auto x = static_cast<int64_t>(std::lround(a.x));
    auto y = static_cast<int64_t>(std::lround(a.y));
    const auto x1 = static_cast<int64_t>(std::lround(b.x));
    const auto y1 = static_cast<int64_t>(std::lround(b.y));
    const int64_t dx = std::abs(x1 - x);
    const int64_t dy = -std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1;
    const int sy = y < y1 ? 1 : -1;
    int64_t error = dx + dy;
    const int64_t steps = std::max(dx, -dy);
    // Every row the line reaches is another part of the raster to fetch.
    if (!SpendWork((static_cast<uint64_t>(steps) + 1) * kWorkPerLinePixel +
                   (static_cast<uint64_t>(-dy) + 1) * row_work)) {
      return;
    }
    for (int64_t n = 0; n < steps; ++n) {
      const bool on = pattern.empty() || (dash % 2) == 0;
      if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        if (on) {
          SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), colour);
        } else if (opaque_) {
          SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), background_);
        }
      }
      if (!pattern.empty() && --left == 0) {
        dash = (dash + 1) % pattern.size();
        left = pattern[dash];
      }
      const int64_t twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x += sx;
      }
      if (twice <= dx) {
        error += dx;
        y += sy;
      }
    }
  }
}

void PxRasterCanvas::Blit(const Transfer& t) {
  if (t.width == 0 || t.height == 0 || !std::isfinite(t.x + t.y + t.width + t.height)) return;
  const double left = std::min(t.x, t.x + t.width);
  const double right = std::max(t.x, t.x + t.width);
  const double top = std::min(t.y, t.y + t.height);
  const double bottom = std::max(t.y, t.y + t.height);
  auto edge = [](double v, int32_t limit) {
    return static_cast<int32_t>(std::clamp(std::ceil(v - 0.5), 0.0, static_cast<double>(limit)));
  };
  const int32_t x_from = edge(left, width_);
  const int32_t x_to = edge(right, width_);
  const int32_t y_from = edge(top, height_);
  const int32_t y_to = edge(bottom, height_);
  const PxImage* source = t.source;
  if (source != nullptr && !source->IsValid()) return;
  const auto table = static_cast<uint8_t>(t.rop >> 16);
  const Ternary mix(table);
  const uint64_t pixel_work =
      table == kSourceCopy && t.alpha < 0 ? kWorkPerBitmapPixel : kWorkPerMixedBitmapPixel;
  if (x_from < x_to && y_from < y_to &&
      !SpendWork(uint64_t(x_to - x_from) * uint64_t(y_to - y_from) * pixel_work)) {
    return;
  }
  // The source column of each raster column (or -1 outside the source), the same on every row.
  std::vector<int64_t> columns;
  if (source != nullptr && x_from < x_to) {
    columns.resize(static_cast<size_t>(x_to - x_from));
    for (int32_t x = x_from; x < x_to; ++x) {
      const double u = t.source_x + (x + 0.5 - t.x) * t.source_width / t.width;
      columns[static_cast<size_t>(x - x_from)] =
          u >= 0 && u < source->Width() ? static_cast<int64_t>(u) : -1;
    }
  }
  for (int32_t y = y_from; y < y_to; ++y) {
    const double v = t.source_y + (y + 0.5 - t.y) * t.source_height / t.height;
    if (source != nullptr && !(v >= 0 && v < source->Height())) continue;
    const auto row = source != nullptr ? static_cast<int64_t>(v) : 0;
    ForClipped(y, x_from, x_to, [&](int32_t from, int32_t to) {
      for (int32_t x = from; x < to; ++x) {
        uint8_t s[3] = {0, 0, 0};
        uint32_t alpha = 255;
        if (source != nullptr) {
          const int64_t column = columns[static_cast<size_t>(x - x_from)];
          if (column < 0) continue;
          const PxRgbQuad c = source->ColourAt(column, source->Height() - 1 - row);
          s[0] = c.blue;
          s[1] = c.green;
          s[2] = c.red;
          if (t.source_alpha != nullptr) {
            alpha = t.source_alpha[static_cast<size_t>(row) * source->Width() + column];
          }
        }
        uint8_t* d = pixels_.data() + static_cast<size_t>(y) * stride_ + size_t{3} * x;
        if (t.alpha >= 0) {
          // Premultiplied source over the raster, scaled by the constant alpha.
          const uint32_t a = alpha * static_cast<uint32_t>(t.alpha) / 255;
          for (int c = 0; c < 3; ++c) {
            const uint32_t premultiplied =
                t.source_alpha != nullptr ? s[c] * uint32_t(t.alpha) / 255 : s[c] * a / 255;
            d[c] = static_cast<uint8_t>(
                std::min<uint32_t>(255, premultiplied + d[c] * (255 - a) / 255));
          }
          continue;
        }
        if (table == kSourceCopy) {
          std::copy(s, s + 3, d);
          continue;
        }
        uint8_t p[3] = {0, 0, 0};
        if (t.brush != nullptr) {
          bool skip = false;
          const uint32_t colour = BrushColourAt(*t.brush, x, y, &skip);
          p[0] = static_cast<uint8_t>(colour >> 16);
          p[1] = static_cast<uint8_t>(colour >> 8);
          p[2] = static_cast<uint8_t>(colour);
        }
        for (int c = 0; c < 3; ++c) d[c] = mix(p[c], s[c], d[c]);
      }
    });
  }
}

}  // namespace vellumora::imagelib
