// Enhanced metafiles that each make the player do mostly one kind of work, so that the work
// budget's charge for that kind can be set against the time it takes.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CraftedMetafiles.h"

namespace vellumora::bench::calibration {

namespace crafted = imagelib::crafted;
using crafted::Emf;
using crafted::Point16;

inline void NullPen(Emf* emf, uint32_t brush = 0x808080) { crafted::BrushAndPen(emf, brush, 5, 0); }

// Records that only set a mode.
inline Emf Records(int records) {
  Emf emf(100, 100);
  for (int i = 0; i < records; ++i) emf.Record(crafted::kEmrSetBkMode, {1u + i % 2});
  return emf;
}

// Polygons of `points` points each on flat ellipses (a point about every pixel, three rows
// high): the points' mapping, edges and their sorting, few rows.
inline Emf FlatPolygons(int polygons, int points) {
  Emf emf(4000, 1000);
  NullPen(&emf);
  crafted::Dice dice;
  for (int i = 0; i < polygons; ++i) {
    const int cx = 2000, cy = static_cast<int>(dice.Next(1000));
    std::vector<uint32_t> ring;
    for (int k = 0; k < points; ++k) {
      const double a = 2 * 3.14159265 * k / points;
      ring.push_back(Point16(cx + static_cast<int>(std::lround(points / 6.0 * std::cos(a))),
                             cy + static_cast<int>(std::lround(1.4 * std::sin(a)))));
    }
    emf.Record(crafted::kEmrPolygon16, crafted::Polygon16Fields(ring));
  }
  return emf;
}

// Polygons of `points` points on circles of the radius at random places: many small fills,
// as the letters of text turned into curves make.
inline Emf SmallFills(int side, int polygons, int points, double radius) {
  Emf emf(side, side);
  NullPen(&emf);
  crafted::Dice dice;
  for (int i = 0; i < polygons; ++i) {
    const auto s = static_cast<uint32_t>(side);
    const int cx = static_cast<int>(dice.Next(s)), cy = static_cast<int>(dice.Next(s));
    std::vector<uint32_t> ring;
    for (int k = 0; k < points; ++k) {
      const double a = 2 * 3.14159265 * k / points;
      ring.push_back(Point16(cx + static_cast<int>(std::lround(radius * std::cos(a))),
                             cy + static_cast<int>(std::lround(radius * std::sin(a)))));
    }
    emf.Record(crafted::kEmrPolygon16, crafted::Polygon16Fields(ring));
  }
  return emf;
}

// Rectangles one pixel wide and `height` high: the rows of a fill.
inline Emf TallRectangles(int rectangles, int height) {
  Emf emf(1000, height);
  NullPen(&emf);
  for (int i = 0; i < rectangles; ++i) {
    const auto x = static_cast<uint32_t>(i % 1000);
    emf.Record(crafted::kEmrRectangle, {x, 0, x + 1, static_cast<uint32_t>(height)});
  }
  return emf;
}

// A comb of `teeth` teeth as high as the picture: every row meets all of them, in order.
inline Emf Comb(int side, int teeth, int records) {
  Emf emf(side, side);
  NullPen(&emf);
  std::vector<uint32_t> comb;
  const int pitch = side / teeth;
  for (int t = 0; t < teeth; ++t) {
    comb.push_back(Point16(t * pitch, side - 1));
    comb.push_back(Point16(t * pitch, 0));
    comb.push_back(Point16(t * pitch + pitch / 2, 0));
    comb.push_back(Point16(t * pitch + pitch / 2, side - 1));
  }
  for (int i = 0; i < records; ++i) {
    emf.Record(crafted::kEmrPolygon16, crafted::Polygon16Fields(comb));
  }
  return emf;
}

// Rectangles over the whole picture in a solid brush, or in a hatch brush, or through the
// exclusive-or raster operation: painted pixels.
inline Emf Fills(int side, int records, int kind) {
  Emf emf(side, side);
  if (kind == 1) {
    emf.Record(crafted::kEmrCreateBrush, {1, 2, 0x0000FF, 3})
        .Record(crafted::kEmrSelectObject, {1});
    emf.Record(crafted::kEmrCreatePen, {2, 5, 0, 0, 0}).Record(crafted::kEmrSelectObject, {2});
  } else {
    NullPen(&emf, 0x00FF00);
  }
  if (kind == 2) emf.Record(crafted::kEmrSetRop2, {7});
  const auto s = static_cast<uint32_t>(side);
  for (int i = 0; i < records; ++i) emf.Record(crafted::kEmrRectangle, {0, 0, s, s});
  return emf;
}

// One-pixel lines: across the picture (kind 0), down it (1), or short ones of two pixels (2).
inline Emf ThinLines(int side, int lines, int kind) {
  Emf emf(side, side);
  crafted::BrushAndPen(&emf, 0, 0, 0);
  crafted::Dice dice;
  for (int i = 0; i < lines; ++i) {
    const int a = static_cast<int>(dice.Next(static_cast<uint32_t>(side)));
    const int b = static_cast<int>(dice.Next(static_cast<uint32_t>(side)));
    std::vector<uint32_t> line = kind == 0   ? std::vector{Point16(0, a), Point16(side - 1, a)}
                                 : kind == 1 ? std::vector{Point16(a, 0), Point16(a, side - 1)}
                                             : std::vector{Point16(a, b), Point16(a + 2, b + 1)};
    emf.Record(crafted::kEmrPolyline16, crafted::Polygon16Fields(line));
  }
  return emf;
}

// Wide lines of many short segments (a pen `width` pixels wide): outline points.
inline Emf WideLines(int lines, int points, int width, uint32_t style = 0) {
  Emf emf(1000, 1000);
  crafted::BrushAndPen(&emf, 0, style, width);
  crafted::Dice dice;
  for (int i = 0; i < lines; ++i) {
    int x = static_cast<int>(dice.Next(900)), y = static_cast<int>(dice.Next(900));
    std::vector<uint32_t> line;
    for (int k = 0; k < points; ++k) {
      x += static_cast<int>(dice.Next(7)) - 3;
      y += static_cast<int>(dice.Next(7)) - 3;
      line.push_back(Point16(x, y));
    }
    emf.Record(crafted::kEmrPolyline16, crafted::Polygon16Fields(line));
  }
  return emf;
}

// A bitmap of `bitmap` pixels square (24 bits) stretched to `target` pixels square with the
// raster operation: unpacked pixels (a small target) or transferred pixels (a large one).
inline Emf Bitmaps(int side, int bitmap, int target, int records, uint32_t rop = 0x00CC0020) {
  Emf emf(side, side);
  const auto b = static_cast<uint32_t>(bitmap);
  const auto t = static_cast<uint32_t>(target);
  const uint32_t row = (3 * b + 3) / 4 * 4;
  std::vector<uint32_t> fields = {0, 0, t, t, 0, 0, 0, 0, b, b, 80, 40, 120, row * b, 0, rop, t, t};
  for (uint32_t v : {40u, b, b, 0x00180001u, 0u, row * b, 0u, 0u, 0u, 0u}) fields.push_back(v);
  crafted::Dice dice;
  for (uint32_t i = 0; i < row * b / 4; ++i) fields.push_back(dice.Next(0xFFFFFFFF));
  for (int i = 0; i < records; ++i) emf.Record(crafted::kEmrStretchDiBits, fields);
  return emf;
}

// Columns cut out of the clip one record at a time.
inline Emf ClipColumns(int side, int columns) { return crafted::ClipColumns(side, columns); }

// Text: `records` lines of the same 20 letters (kept glyphs), or each line turned by an angle
// of its own (glyphs loaded and rendered again), `size` pixels high.
inline Emf Texts(int records, int size, bool turned) {
  Emf emf(1000, 1000);
  crafted::Dice dice;
  for (int i = 0; i < records; ++i) {
    if (i == 0 || turned) crafted::SelectFont(&emf, 3, size, "Liberation Sans", 400, i % 3600);
    crafted::Text(&emf, static_cast<int>(dice.Next(900)), static_cast<int>(dice.Next(1000)),
                  u"Vellumora labels 123");
  }
  return emf;
}

struct Workload {
  std::string name;
  std::function<Emf()> make;
};

// What each workload mostly exercises is in its name.
inline std::vector<Workload> Workloads() {
  return {
      {"records", [] { return Records(400000); }},
      {"points-8", [] { return FlatPolygons(100000, 8); }},
      {"points-8192", [] { return FlatPolygons(100, 8192); }},
      {"small-fills-500", [] { return SmallFills(500, 50000, 48, 8); }},
      {"small-fills-1000", [] { return SmallFills(1000, 50000, 48, 8); }},
      {"small-fills-1500", [] { return SmallFills(1500, 50000, 48, 8); }},
      {"small-fills-2000", [] { return SmallFills(2000, 50000, 48, 8); }},
      {"small-fills-2800", [] { return SmallFills(2800, 50000, 48, 8); }},
      {"small-fills-4000", [] { return SmallFills(4000, 50000, 48, 8); }},
      {"fill-rows", [] { return TallRectangles(5000, 4000); }},
      {"comb-rows-40", [] { return Comb(4000, 40, 20); }},
      {"comb-rows-1000", [] { return Comb(4000, 1000, 2); }},
      {"solid-pixels", [] { return Fills(4000, 40, 0); }},
      {"hatch-pixels", [] { return Fills(4000, 10, 1); }},
      {"xor-pixels", [] { return Fills(4000, 10, 2); }},
      {"line-steps", [] { return ThinLines(4000, 20000, 0); }},
      {"line-rows-4000", [] { return ThinLines(4000, 25000, 1); }},
      {"line-segments", [] { return ThinLines(1000, 400000, 2); }},
      {"line-rows-500", [] { return ThinLines(500, 200000, 1); }},
      {"line-rows-1000", [] { return ThinLines(1000, 100000, 1); }},
      {"line-rows-2000", [] { return ThinLines(2000, 50000, 1); }},
      {"outline-points", [] { return WideLines(2000, 200, 5); }},
      {"dashes", [] { return WideLines(2000, 200, 5, 1); }},
      {"unpacked-pixels", [] { return Bitmaps(100, 1000, 1, 50); }},
      {"bitmap-pixels", [] { return Bitmaps(4000, 16, 4000, 10); }},
      {"bitmap-rop-pixels", [] { return Bitmaps(4000, 16, 4000, 10, 0x008800C6); }},
      {"clip-regions", [] { return ClipColumns(1000, 400); }},
      {"kept-glyphs", [] { return Texts(20000, 16, false); }},
      {"loaded-glyphs", [] { return Texts(3000, 16, true); }},
      {"large-glyphs", [] { return Texts(20, 600, true); }},
      {"font-lookups", [] { return crafted::FontStorm(100, 1000); }},
  };
}

}  // namespace vellumora::bench::calibration
