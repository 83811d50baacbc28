#include "imagelib/PxClipRegion.h"

#include <algorithm>

namespace vellumora::imagelib {
namespace {

using Span = PxClipRegion::Span;
using Op = PxClipRegion::Op;

// The runs of one row combined with another row's: walks the edges of both in order and keeps
// the stretches where the operation says "inside".
std::vector<Span> CombineRow(const std::vector<Span>& a, const std::vector<Span>& b, Op op) {
  std::vector<int32_t> edges;
  edges.reserve(2 * (a.size() + b.size()));
  for (const Span& s : a) edges.insert(edges.end(), {s.x0, s.x1});
  for (const Span& s : b) edges.insert(edges.end(), {s.x0, s.x1});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  // Runs are sorted and apart, so one cursor a row finds the run at or after each edge.
  size_t ia = 0;
  size_t ib = 0;
  auto inside = [](const std::vector<Span>& row, size_t* cursor, int32_t x) {
    while (*cursor < row.size() && row[*cursor].x1 <= x) ++*cursor;
    return *cursor < row.size() && row[*cursor].x0 <= x;
  };
  std::vector<Span> out;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const int32_t x = edges[i];
    const bool in_a = inside(a, &ia, x);
    const bool in_b = inside(b, &ib, x);
    bool keep = false;
    switch (op) {
      case Op::kAnd:
        keep = in_a && in_b;
        break;
      case Op::kOr:
        keep = in_a || in_b;
        break;
      case Op::kXor:
        keep = in_a != in_b;
        break;
      case Op::kDiff:
        keep = in_a && !in_b;
        break;
      case Op::kCopy:
        keep = in_b;
        break;
    }
    if (!keep) continue;
    if (!out.empty() && out.back().x1 == x) {
      out.back().x1 = edges[i + 1];
    } else {
      out.push_back({x, edges[i + 1]});
    }
  }
  return out;
}

}  // namespace

PxClipRegion::PxClipRegion(int32_t width, int32_t height)
    : width_(width), height_(height), rows_(static_cast<size_t>(height > 0 ? height : 0)) {}

PxClipRegion PxClipRegion::Rectangle(int32_t width, int32_t height, int32_t left, int32_t top,
                                     int32_t right, int32_t bottom) {
  PxClipRegion region(width, height);
  for (int32_t y = std::max(top, 0); y < std::min(bottom, height); ++y) {
    region.AddSpan(y, left, right);
  }
  return region;
}

void PxClipRegion::AddSpan(int32_t y, int32_t x0, int32_t x1) {
  if (y < 0 || y >= height_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_);
  if (x0 >= x1) return;
  std::vector<Span>& row = rows_[static_cast<size_t>(y)];
  if (!row.empty() && x0 <= row.back().x1 && x0 >= row.back().x0) {
    row.back().x1 = std::max(row.back().x1, x1);
    return;
  }
  if (row.empty() || x0 > row.back().x1) {
    row.push_back({x0, x1});
    return;
  }
  row = CombineRow(row, {{x0, x1}}, Op::kOr);  // out of order: merge properly
}

void PxClipRegion::Combine(const PxClipRegion& other, Op op) {
  for (int32_t y = 0; y < height_; ++y) {
    const std::vector<Span> empty;
    const std::vector<Span>& theirs = y < other.height_ ? other.rows_[y] : empty;
    std::vector<Span>& mine = rows_[static_cast<size_t>(y)];
    if (op == Op::kCopy) {
      mine = theirs;
    } else if (!(mine.empty() && (op == Op::kAnd || op == Op::kDiff))) {
      mine = CombineRow(mine, theirs, op);
    }
  }
}

uint64_t PxClipRegion::SpanCount() const {
  uint64_t count = 0;
  for (const std::vector<Span>& row : rows_) count += row.size();
  return count;
}

bool PxClipRegion::Contains(int32_t x, int32_t y) const {
  if (y < 0 || y >= height_) return false;
  // The first run that reaches past x holds it, or nothing does.
  const std::vector<Span>& row = rows_[static_cast<size_t>(y)];
  const auto s = std::upper_bound(row.begin(), row.end(), x,
                                  [](int32_t v, const Span& span) { return v < span.x1; });
  return s != row.end() && s->x0 <= x;
}

void PxClipRegion::Clip(int32_t y, int32_t x0, int32_t x1,
                        const std::function<void(int32_t, int32_t)>& emit) const {
  if (y < 0 || y >= height_) return;
  // A row may hold thousands of runs: the first that reaches past x0 is searched for.
  const std::vector<Span>& row = rows_[static_cast<size_t>(y)];
  for (auto s = std::upper_bound(row.begin(), row.end(), x0,
                                 [](int32_t x, const Span&span) { return x < span.x1; });
       s != row.end() && s->x0 < x1; ++s) {
    emit(std::max(s->x0, x0), std::min(s->x1, x1));
  }
}

}  // namespace vellumora::imagelib
