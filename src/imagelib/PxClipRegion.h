#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vellumora::imagelib {

// A set of pixels of a raster, kept row by row as sorted runs [x0, x1). The metafile player
// clips every drawing operation to one.
class PxClipRegion {
 public:
  struct Span {
    int32_t x0;
    int32_t x1;
  };
  enum class Op { kAnd = 1, kOr = 2, kXor = 3, kDiff = 4, kCopy = 5 };

  // An empty region over a raster of width x height.
  PxClipRegion(int32_t width, int32_t height);
  static PxClipRegion Rectangle(int32_t width, int32_t height, int32_t left, int32_t top,
                                int32_t right, int32_t bottom);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Adds the run [x0, x1) of row y (clamped to the raster); runs are added row by row in
  // increasing x, as a scan converter makes them, and merged where they touch.
  void AddSpan(int32_t y, int32_t x0, int32_t x1);
  void Combine(const PxClipRegion& other, Op op);
  bool Contains(int32_t x, int32_t y) const;
  // The runs of all rows.
  uint64_t SpanCount() const;
  // Calls `emit` with the parts of [x0, x1) of row y inside the region.
  void Clip(int32_t y, int32_t x0, int32_t x1,
            const std::function<void(int32_t, int32_t)>& emit) const;
  const std::vector<Span>& Row(int32_t y) const { return rows_[static_cast<size_t>(y)]; }

 private:
  int32_t width_;
  int32_t height_;
  std::vector<std::vector<Span>> rows_;
};

}  // namespace vellumora::imagelib
