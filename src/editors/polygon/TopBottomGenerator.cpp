/*
 * Builds a closed outline whose top and bottom edges are waves drawn across the full width, from 0
 * to kMax. GenerateTopBottom reads each edge through TopWaveEdge and BottomWaveEdge.
 * AppendWaveEdge then clamps count and height, places the wave's band (at the top for the top
 * edge, against kMax for the bottom) and hands off to the sine, square or triangle appender, or
 * draws a straight line. Each appender runs left to right and adds a point at kMax when its steps
 * fall short, so the bottom run is reversed afterwards to close the path.
 */
#include "editors/polygon/TopBottomGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editors/polygon/GeneratorMath.h"

namespace vellumora::editors {
namespace {

using namespace generator;

// The wave's band: from base (its top) to base + h.
struct Band {
  int32_t base = 0;
  int32_t h = 0;
};

void AppendSine(PolygonPointList& points, const WaveEdge& edge, int32_t count, const Band& band,
                bool absolute) {
  // One full sine period spans 130048 units, twice 65024, so count is the number of half waves
  // across the width: count 3 gives a period of about 43349 and three humps.
  const double period = 130048.0 / count;
  // 500 / count is integer division and count is at least 1, so the divisor is never zero; the
  // result is about 250 steps across the width for any count, e.g. count 3 gives 166 steps per
  // period and dx of about 261.
  const double dx = period / (500 / count);
  // Moving by half shifts the wave a quarter period, half a hump; moving by one shifts it half a
  // period, a whole hump, which flips the wave's sign.
  const double phase = edge.move == WaveEdge::kMoveHalf  ? period * 0.25
                       : edge.move == WaveEdge::kMoveOne ? period * 0.5
                                                         : 0.0;
  // The loop always runs for x = 0, so these first values are always replaced.
  int32_t last_x = 0;
  int32_t last_y = band.base + band.h;
  for (double x = 0.0; x <= 65024.0; x += dx) {
    // s is the swing about the middle line base + h, and a positive sine goes towards smaller y,
    // so a full sine spans base to base + 2h.
    int32_t s = Trunc(std::sin((x + phase) / period * kTwoPi) * band.h);
    // Folding the sine keeps every point between base and base + h.
    if (absolute) s = std::abs(s);
    last_x = Trunc(x);
    last_y = band.base + band.h - s;
    points.AppendPoint(last_x, last_y);
  }
  // Summing dx can stop the loop short of the right end; the edge then finishes at kMax on the
  // last height.
  if (last_x < kMax) points.AppendPoint(kMax, last_y);
}

void AppendSquare(PolygonPointList& points, const WaveEdge& edge, int32_t count, const Band& band) {
  // w is the width of one flat level; with count 1 no jump would fall below 65024, so the caller
  // raises it to 2.
  const double w = 65024.0 / count;
  const bool half = edge.move == WaveEdge::kMoveHalf;
  const double offset = half ? w / 2 : 0.0;
  // Moved by half, jumps fall at w/2, 3w/2 and so on, and the limit 65025 lets the step at x =
  // 65024 through; unmoved, x = 65024 is the right end itself and gets no jump.
  const double limit = half ? 65025.0 : 65024.0;
  const int32_t low = band.base;
  const int32_t high = band.base + band.h;
  // The toggle's parity picks each jump's direction: even rises from low to high, odd falls, so
  // moving by one starts at high and falls first.
  int32_t toggle = edge.move == WaveEdge::kMoveOne ? 1 : 0;
  int32_t level = toggle == 1 ? high : low;
  points.AppendPoint(0, level);
  int32_t last_x = 0;
  // Example, count 2 unmoved: w = 32512, giving (0, low), (32512, low), (32512, high), then (kMax,
  // high) after the loop.
  for (double x = w; x < limit; x += w) {
    last_x = Trunc(x - offset);
    const bool rising = toggle % 2 == 0;
    points.AppendPoint(last_x, rising ? low : high);
    points.AppendPoint(last_x, rising ? high : low);
    level = rising ? high : low;
    ++toggle;
  }
  if (last_x != kMax) points.AppendPoint(kMax, level);
}

void AppendTriangle(PolygonPointList& points, const WaveEdge& edge, int32_t count,
                    const Band& band) {
  const double w = 65024.0 / count;
  const bool half = edge.move == WaveEdge::kMoveHalf;
  const double offset = half ? w / 2 : 0.0;
  const int32_t low = band.base;
  const int32_t high = band.base + band.h;
  const int32_t middle = band.base + band.h / 2;
  // Unmoved the wave starts at high, moved by one at low, moved by half at the middle, halfway up
  // a slope whose first corner comes w/2 later.
  const int32_t first_y = half ? middle : edge.move == WaveEdge::kMoveOne ? low : high;
  int32_t toggle = edge.move == WaveEdge::kMoveOne ? 1 : 0;
  points.AppendPoint(0, first_y);
  int32_t last_x = 0;
  int32_t last_y = first_y;
  // Corners fall at w, 2w, up to count × w (less the offset), alternating low and high by the
  // toggle's parity; the limit 65024 + w admits the corner at the right end.
  for (double x = w; x < 65024.0 + w; x += w) {
    last_x = Trunc(x - offset);
    last_y = toggle % 2 == 1 ? high : low;
    points.AppendPoint(last_x, last_y);
    ++toggle;
  }
  // The closing point goes back to the middle when moved by half, otherwise to the level opposite
  // the last corner.
  if (last_x < kMax) points.AppendPoint(kMax, half ? middle : last_y == low ? high : low);
}

void AppendWaveEdge(PolygonPointList& points, const WaveEdge& edge, bool bottom) {
  // A line edge lies on the grid's own edge and ignores count, height and move.
  if (edge.wave == WaveEdge::kLine) {
    const int32_t y = bottom ? kMax : 0;
    points.AppendPoint(0, y);
    points.AppendPoint(kMax, y);
    return;
  }
  // Example: count 0 becomes 1, 150 becomes 100, and a square wave's count of 1 becomes 2.
  int32_t count = std::max(edge.count, 1);
  if (edge.wave == WaveEdge::kSquare && count == 1) count = 2;
  count = std::min(count, 100);
  Band band;
  // Height in grid units: 10 gives 2570.
  band.h = std::clamp(edge.height, 3, 255) * 257;
  if (bottom) {
    // A sine swings both ways around its middle line, except one unmoved half wave.
    const bool full_swing =
        edge.wave == WaveEdge::kSine && !(count == 1 && edge.move == WaveEdge::kNoMove);
    // The top edge keeps base 0; the bottom band is raised so its lowest point lands on kMax, e.g.
    // with h = 2570 a swinging sine gets base kMax - 5140.
    band.base = kMax - (full_swing ? 2 * band.h : band.h);
  }
  switch (edge.wave) {
    case WaveEdge::kAbsoluteSine:
      AppendSine(points, edge, count, band, true);
      break;
    case WaveEdge::kSquare:
      AppendSquare(points, edge, count, band);
      break;
    case WaveEdge::kTriangle:
      AppendTriangle(points, edge, count, band);
      break;
    // kSine and any other wave value fall through to the plain sine.
    default:
      AppendSine(points, edge, count, band, false);
      break;
  }
}

}  // namespace

WaveEdge TopWaveEdge(const settings::PolygonLibUpDown& up_down) {
  return WaveEdge{up_down.top[0], up_down.top[2], up_down.top[3], up_down.bottom[0]};
}

WaveEdge BottomWaveEdge(const settings::PolygonLibUpDown& up_down) {
  return WaveEdge{up_down.top[1], up_down.bottom[2], up_down.bottom[3], up_down.bottom[1]};
}

// The inverse of TopWaveEdge and BottomWaveEdge, so storing two edges and reading them back gives
// the same edges.
void StoreWaveEdges(const WaveEdge& top, const WaveEdge& bottom,
                    settings::PolygonLibUpDown& up_down) {
  up_down.top = {top.wave, bottom.wave, top.count, top.height};
  up_down.bottom = {top.move, bottom.move, bottom.count, bottom.height};
}

PolygonPointList GenerateTopBottom(const settings::PolygonLibUpDown& up_down) {
  PolygonPointList points;
  AppendWaveEdge(points, TopWaveEdge(up_down), false);
  // Marks where the bottom edge's points begin, for the reversal below.
  const int32_t bottom_start = points.Count();
  AppendWaveEdge(points, BottomWaveEdge(up_down), true);
  // The bottom edge was appended left to right like the top; reversing only its points makes the
  // outline run back from right to left.
  points.ReverseFrom(bottom_start);
  return points;
}

}  // namespace vellumora::editors
