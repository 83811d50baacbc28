// Enhanced metafiles built by hand: a small writer for the tests, and pictures made to cost
// the player as much work as their bytes allow, shared by the tests, the benchmark and the
// fuzz seeds. Each picture comes as its writer, so that a caller can add records after it.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vellumora::imagelib::crafted {

// Appends little-endian words.
inline void PutU32(std::string* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline void PutU16(std::string* out, int v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>((v >> 8) & 0xFF));
}

// A placeable Windows metafile: the box and units, then records of 16-bit words.
class Wmf {
 public:
  Wmf(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t units = 96,
      uint16_t objects = 8)
      : box_{left, top, right, bottom}, units_(units), objects_(objects) {}
  Wmf& Record(uint16_t function, const std::vector<int>& words) {
    PutU32(&records_, static_cast<uint32_t>(3 + words.size()));
    PutU16(&records_, function);
    for (int w : words) PutU16(&records_, w);
    return *this;
  }
  Wmf& Raw(const std::string& bytes) {
    records_ += bytes;
    return *this;
  }
  // The record words of a colour value (low word first).
  static std::vector<int> Colour(uint32_t c) {
    return {static_cast<int>(c & 0xFFFF), static_cast<int>(c >> 16)};
  }
  std::string Bytes(int checksum_error = 0) const {
    std::string p;
    PutU32(&p, 0x9AC6CDD7);
    for (int v : {0, int{box_[0]}, int{box_[1]}, int{box_[2]}, int{box_[3]}, int{units_}}) {
      PutU16(&p, v);
    }
    PutU32(&p, 0);
    uint16_t sum = 0;
    for (size_t i = 0; i < 20; i += 2) {
      sum ^=
          static_cast<uint16_t>(static_cast<uint8_t>(p[i]) | static_cast<uint8_t>(p[i + 1]) << 8);
    }
    PutU16(&p, sum + checksum_error);
    std::string body = records_;
    PutU32(&body, 3);
    PutU16(&body, 0);
    std::string h;
    for (int v : {1, 9, 0x300}) PutU16(&h, v);
    PutU32(&h, static_cast<uint32_t>((18 + body.size()) / 2));
    PutU16(&h, objects_);
    PutU32(&h, 100);
    PutU16(&h, 0);
    return p + h + body;
  }

 private:
  int16_t box_[4];
  uint16_t units_;
  uint16_t objects_;
  std::string records_;
};

// An enhanced metafile: bounds and frame given, reference device of 100 pixels per 25 mm (so
// that the frame in 0.01 mm is the bounds times 25).
class Emf {
 public:
  Emf(int32_t width, int32_t height) : width_(width), height_(height) {}
  Emf& Record(uint32_t type, const std::vector<uint32_t>& fields) {
    PutU32(&records_, type);
    PutU32(&records_, static_cast<uint32_t>(8 + 4 * fields.size()));
    for (uint32_t f : fields) PutU32(&records_, f);
    ++count_;
    return *this;
  }
  Emf& Raw(const std::string& bytes) {
    records_ += bytes;
    return *this;
  }
  std::string Bytes() const {
    std::string body = records_;
    for (uint32_t v : {14u, 20u, 0u, 0u, 20u}) PutU32(&body, v);
    std::string h;
    const auto w = static_cast<uint32_t>(width_);
    const auto hh = static_cast<uint32_t>(height_);
    for (uint32_t v : {1u, 88u, 0u, 0u, w, hh, 0u, 0u, w * 25, hh * 25, 0x464D4520u, 0x10000u,
                       static_cast<uint32_t>(88 + body.size()), count_ + 2}) {
      PutU32(&h, v);
    }
    for (uint32_t v : {16u, 0u, 0u, 0u, 100u, 100u, 25u, 25u}) PutU32(&h, v);
    return h + body;
  }

 private:
  int32_t width_;
  int32_t height_;
  uint32_t count_ = 0;
  std::string records_;
};

// Enhanced metafile record types.
namespace records {
enum : uint32_t {
  kEmrPolyBezier16 = 85,
  kEmrPolygon16 = 86,
  kEmrPolyline16 = 87,
  kEmrPolyPolygon16 = 91,
  kEmrSetMapMode = 17,
  kEmrSetWindowExt = 9,
  kEmrSetWindowOrg = 10,
  kEmrSetViewportExt = 11,
  kEmrOffsetClipRgn = 26,
  kEmrMoveTo = 27,
  kEmrExcludeClipRect = 29,
  kEmrIntersectClipRect = 30,
  kEmrSaveDc = 33,
  kEmrRestoreDc = 34,
  kEmrSetWorldTransform = 35,
  kEmrModifyWorldTransform = 36,
  kEmrSelectObject = 37,
  kEmrCreatePen = 38,
  kEmrCreateBrush = 39,
  kEmrEllipse = 42,
  kEmrRectangle = 43,
  kEmrLineTo = 54,
  kEmrBeginPath = 59,
  kEmrEndPath = 60,
  kEmrCloseFigure = 61,
  kEmrFillPath = 62,
  kEmrStrokePath = 64,
  kEmrSelectClipPath = 67,
  kEmrExtSelectClipRgn = 75,
  kEmrStretchDiBits = 81,
  kEmrCreateFont = 82,
  kEmrExtTextOutW = 84,
  kEmrAlphaBlend = 114,
  kEmrSetBkMode = 18,
  kEmrSetRop2 = 20,
};
}  // namespace records
using namespace records;

// A 16-bit point as one record field.
inline uint32_t Point16(int x, int y) {
  return static_cast<uint32_t>(x & 0xFFFF) | static_cast<uint32_t>(y & 0xFFFF) << 16;
}

// The same pseudo-random numbers everywhere, so that a picture is the same file every time.
class Dice {
 public:
  uint32_t Next(uint32_t below) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>((state_ >> 33) % below);
  }

 private:
  uint64_t state_ = 1;
};

// Selects a solid brush (handle 1) and a pen (handle 2) of the style and logical width.
inline void BrushAndPen(Emf* emf, uint32_t brush, uint32_t pen_style, int pen_width,
                        uint32_t pen = 0) {
  emf->Record(kEmrCreateBrush, {1, 0, brush, 0}).Record(kEmrSelectObject, {1});
  emf->Record(kEmrCreatePen, {2, pen_style, static_cast<uint32_t>(pen_width), 0, pen});
  emf->Record(kEmrSelectObject, {2});
}

// A polygon record of the points (16-bit).
inline std::vector<uint32_t> Polygon16Fields(const std::vector<uint32_t>& points) {
  std::vector<uint32_t> fields = {0, 0, 0, 0, static_cast<uint32_t>(points.size())};
  fields.insert(fields.end(), points.begin(), points.end());
  return fields;
}

// Makes font `handle` of the face, `height` pixels high (as a negative em), and selects it.
// `escapement` turns it, in tenths of a degree.
inline void SelectFont(Emf* emf, uint32_t handle, int height, const std::string& face,
                       uint32_t weight = 400, uint32_t escapement = 0) {
  // Handle, height, width, escapement, orientation, weight, flags, then the face name.
  std::vector<uint32_t> font = {
      handle, static_cast<uint32_t>(-height), 0, escapement, escapement, weight, 0, 0};
  for (size_t c = 0; c < 32; c += 2) {
    const uint32_t low = c < face.size() ? static_cast<uint8_t>(face[c]) : 0;
    const uint32_t high = c + 1 < face.size() ? static_cast<uint8_t>(face[c + 1]) : 0;
    font.push_back(low | high << 16);
  }
  emf->Record(kEmrCreateFont, font).Record(kEmrSelectObject, {handle});
}

// A text record of the text at (x, y), without advances.
inline void Text(Emf* emf, int x, int y, const std::u16string& text) {
  // Bounds, graphics mode, scales, reference, count, string offset, options, rectangle,
  // advances offset, then the text.
  std::vector<uint32_t> out = {0,
                               0,
                               0,
                               0,
                               1,
                               0,
                               0,
                               static_cast<uint32_t>(x),
                               static_cast<uint32_t>(y),
                               static_cast<uint32_t>(text.size()),
                               76,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0};
  for (size_t c = 0; c < text.size(); c += 2) {
    out.push_back(text[c] | (c + 1 < text.size() ? uint32_t{text[c + 1]} << 16 : 0));
  }
  emf->Record(kEmrExtTextOutW, out);
}

// One polygon of `points` vertices that jump between the top and the bottom row of a square
// picture, at random columns: every edge crosses every row, and the crossings of one row come
// in no order.
inline Emf ZigzagPolygon(int side, int points) {
  Emf emf(side, side);
  BrushAndPen(&emf, 0x0000FF, 5, 0);
  Dice dice;
  std::vector<uint32_t> zigzag;
  for (int i = 0; i < points; ++i) {
    zigzag.push_back(Point16(static_cast<int>(dice.Next(static_cast<uint32_t>(side))),
                             i % 2 == 0 ? 0 : side - 1));
  }
  emf.Record(kEmrPolygon16, Polygon16Fields(zigzag));
  return emf;
}

// A picture one pixel wide and 4000 high whose world transform stretches x a hundred thousand
// times: a wide pen's outline and a polygon's edges reach across every row, far to the sides.
inline Emf StretchedStrip(int points) {
  Emf emf(1, 4000);
  const float xform[6] = {1e5f, 0, 0, 1, 0, 0};
  std::vector<uint32_t> fields;
  for (float f : xform) fields.push_back(std::bit_cast<uint32_t>(f));
  emf.Record(kEmrSetWorldTransform, fields);
  BrushAndPen(&emf, 0x00FF00, 0, 40);
  Dice dice;
  std::vector<uint32_t> zigzag;
  for (int i = 0; i < points; ++i) {
    zigzag.push_back(Point16(static_cast<int>(dice.Next(2000)) - 1000, i % 2 == 0 ? 0 : 3999));
  }
  emf.Record(kEmrPolygon16, Polygon16Fields(zigzag));
  emf.Record(kEmrPolyline16, Polygon16Fields(zigzag));
  return emf;
}

// Many polygons of one record, each a thin sliver across the whole picture.
inline Emf ManySlivers(int side, int polygons) {
  Emf emf(side, side);
  BrushAndPen(&emf, 0xFF0000, 5, 0);
  Dice dice;
  std::vector<uint32_t> fields = {
      0, 0, 0, 0, static_cast<uint32_t>(polygons), static_cast<uint32_t>(3 * polygons)};
  for (int i = 0; i < polygons; ++i) fields.push_back(3);
  for (int i = 0; i < polygons; ++i) {
    const int x = static_cast<int>(dice.Next(static_cast<uint32_t>(side)));
    fields.push_back(Point16(x, 0));
    fields.push_back(Point16(x + 1, side - 1));
    fields.push_back(Point16(static_cast<int>(dice.Next(static_cast<uint32_t>(side))), side / 2));
  }
  emf.Record(kEmrPolyPolygon16, fields);
  return emf;
}

// The whole picture stroked again and again with a pen as wide as the picture.
inline Emf WidePens(int side, int lines) {
  Emf emf(side, side);
  BrushAndPen(&emf, 0, 0, 30000, 0x00FFFF);
  Dice dice;
  for (int i = 0; i < lines; ++i) {
    emf.Record(kEmrPolyline16,
               Polygon16Fields(
                   {Point16(static_cast<int>(dice.Next(static_cast<uint32_t>(side))), 0),
                    Point16(static_cast<int>(dice.Next(static_cast<uint32_t>(side))), side - 1)}));
  }
  return emf;
}

// Columns cut out of the clip region one record at a time: every cut meets all the runs the
// cuts before it left.
inline Emf ClipColumns(int side, int columns) {
  Emf emf(side, side);
  for (int i = 0; i < columns; ++i) {
    const auto x = static_cast<uint32_t>(2 * i % side);
    emf.Record(kEmrExcludeClipRect, {x, 0, x + 1, static_cast<uint32_t>(side)});
  }
  return emf;
}

// A clip region of a run at every other column, made at once from a path, then short records
// that move the clip, clip again and draw lines through it.
inline Emf ClipStorm(int side, int records) {
  Emf emf(side, side);
  BrushAndPen(&emf, 0xFF00FF, 0, 0);
  const int columns = side / 2;
  std::vector<uint32_t> fields = {
      0, 0, 0, 0, static_cast<uint32_t>(columns), static_cast<uint32_t>(4 * columns)};
  for (int i = 0; i < columns; ++i) fields.push_back(4);
  for (int i = 0; i < columns; ++i) {
    for (auto [x, y] : {std::pair{2 * i, 0}, {2 * i + 1, 0}, {2 * i + 1, side}, {2 * i, side}}) {
      fields.push_back(Point16(x, y));
    }
  }
  emf.Record(kEmrBeginPath, {}).Record(kEmrPolyPolygon16, fields).Record(kEmrEndPath, {});
  emf.Record(kEmrSelectClipPath, {5});
  for (int i = 0; i < records; ++i) {
    const auto s = static_cast<uint32_t>(side);
    switch (i % 3) {
      case 0:
        emf.Record(kEmrOffsetClipRgn, {1, 0});
        break;
      case 1:
        emf.Record(kEmrIntersectClipRect, {0, 0, s, s});
        break;
      default:
        emf.Record(kEmrLineTo, {i % 2 == 0 ? s : 0, static_cast<uint32_t>(i) % s});
        break;
    }
  }
  return emf;
}

// Text records, each in a font of its own name, as large as the picture.
inline Emf FontStorm(int side, int records) {
  Emf emf(side, side);
  for (int i = 0; i < records; ++i) {
    SelectFont(&emf, 3, side, "Crafted " + std::to_string(i));
    Text(&emf, 0, 0, u"W");
  }
  return emf;
}

// Bitmap transfers of a run-length bitmap whose few bytes unpack to a bitmap of `bitmap_side`
// pixels square, each stretched over the whole picture.
inline Emf RleBitmaps(int side, int bitmap_side, int records) {
  Emf emf(side, side);
  for (int i = 0; i < records; ++i) {
    const auto b = static_cast<uint32_t>(bitmap_side);
    const auto s = static_cast<uint32_t>(side);
    // Bounds, destination, source, info offset and size, bits offset and size, usage, raster
    // operation, destination size; then the header (RLE8, two colours) and the bits: one run,
    // then the end of the bitmap.
    std::vector<uint32_t> fields = {0, 0,  s,  s,   0, 0, 0,          0, b,
                                    b, 80, 48, 128, 4, 0, 0x00CC0020, s, s};
    for (uint32_t v : {40u, b, b, 0x00080001u, 1u, 4u, 0u, 0u, 2u, 0u}) fields.push_back(v);
    fields.push_back(0x000000FF);
    fields.push_back(0x00FF0000);
    fields.push_back(0x01000102);  // a run of two of colour 1, then the end of the bitmap
    emf.Record(kEmrStretchDiBits, fields);
  }
  return emf;
}

// A Windows metafile of the most objects a header may declare, made and deleted again and
// again: each new object takes the lowest free slot.
inline Wmf ObjectSlots(int records) {
  Wmf wmf(0, 0, 100, 100, 96, 65535);
  for (int i = 0; i < records; ++i) {
    wmf.Record(0x02FA, {0, 1, 0, i & 0xFFFF, 0});        // a pen
    if (i % 1000 == 999) wmf.Record(0x01F0, {i % 500});  // deleted
  }
  return wmf;
}

// Ellipses as large as the picture, each drawn with as many points as a curve may have.
inline Emf Ellipses(int side, int records) {
  Emf emf(side, side);
  BrushAndPen(&emf, 0x808080, 0, 0);
  for (int i = 0; i < records; ++i) {
    emf.Record(kEmrEllipse, {0, 0, static_cast<uint32_t>(side), static_cast<uint32_t>(side)});
  }
  return emf;
}

// The colour of the mark that Mark() leaves.
constexpr uint32_t kMarkColour = 0x123456;

// A small square of kMarkColour at the top-left corner, whatever mapping, clip and objects the
// records before left: a picture whose mark shows was played to its end.
inline void Mark(Emf* emf) {
  emf->Record(kEmrModifyWorldTransform, {0, 0, 0, 0, 0, 0, 1});
  emf->Record(kEmrExtSelectClipRgn, {0, 5});
  emf->Record(kEmrCreateBrush, {5, 0, kMarkColour, 0}).Record(kEmrSelectObject, {5});
  emf->Record(kEmrCreatePen, {6, 5, 0, 0, 0}).Record(kEmrSelectObject, {6});
  emf->Record(kEmrRectangle, {0, 0, 3, 3});
}

// A busy picture of the kind a person makes: a full background, hundreds of shapes, wide
// dashed lines, a line of large text and a bitmap stretched over the whole
// picture.
inline Emf OrdinaryPicture(int side) {
  Emf emf(side, side);
  const auto s = static_cast<uint32_t>(side);
  BrushAndPen(&emf, 0xF0F0F0, 5, 0);
  emf.Record(kEmrRectangle, {0, 0, s, s});
  Dice dice;
  for (int i = 0; i < 400; ++i) {
    emf.Record(kEmrCreateBrush,
               {1, dice.Next(3) == 0 ? 2u : 0u, dice.Next(0x1000000), dice.Next(6)});
    emf.Record(kEmrSelectObject, {1});
    emf.Record(kEmrCreatePen, {2, dice.Next(3), s / 400 * dice.Next(3), 0, dice.Next(0x1000000)});
    emf.Record(kEmrSelectObject, {2});
    const uint32_t x = dice.Next(s), y = dice.Next(s), w = dice.Next(s / 8), h = dice.Next(s / 8);
    emf.Record(i % 2 == 0 ? kEmrRectangle : kEmrEllipse, {x, y, x + w, y + h});
  }
  emf.Record(kEmrCreatePen, {2, 1, s / 200, 0, 0x004080}).Record(kEmrSelectObject, {2});
  for (int i = 0; i < 10; ++i) {
    std::vector<uint32_t> line;
    for (int j = 0; j < 20; ++j) {
      line.push_back(Point16(static_cast<int>(dice.Next(s)), static_cast<int>(dice.Next(s))));
    }
    emf.Record(kEmrPolyline16, Polygon16Fields(line));
  }
  SelectFont(&emf, 3, side / 10, "Liberation Sans", 700);
  Text(&emf, side / 10, side / 2, u"Vellumora labels");
  // A 500 x 500 bitmap of 256 grey levels, stretched over everything with a raster operation
  // that keeps what is under it where the bitmap is white.
  const uint32_t b = 500;
  std::vector<uint32_t> blit = {
      0, 0, s, s, 0, 0, 0, 0, b, b, 80, 40 + 1024, 80 + 40 + 1024, b * b, 0, 0x008800C6, s, s};
  for (uint32_t v : {40u, b, b, 0x00080001u, 0u, b * b, 0u, 0u, 256u, 0u}) blit.push_back(v);
  for (uint32_t g = 0; g < 256; ++g) blit.push_back(g | g << 8 | g << 16);
  for (uint32_t i = 0; i < b * b / 4; ++i) blit.push_back(dice.Next(0xFFFFFFFF));
  emf.Record(kEmrStretchDiBits, blit);
  return emf;
}

}  // namespace vellumora::imagelib::crafted
