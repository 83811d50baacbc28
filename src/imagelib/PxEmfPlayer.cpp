/*
 * Plays enhanced-metafile records onto a PxMetafileDc. Play walks the records, checks each length,
 * and stops at the end record, on cancellation, or when the dc's work budget runs out. Record
 * dispatches each record by type, reading fields through PxMetaRecord. A PxFailure raised while
 * reading drops only that record. Pens, brushes, fonts and placeholders made by records are kept
 * in objects_ by handle, and Select passes them, or stock objects, to the dc. Bitmaps and pattern
 * brushes are decoded with PxPackedDib only after the dc has charged its bitmap budget.
 */
#include "imagelib/PxEmfPlayer.h"

#include <algorithm>

#include "imagelib/PxMetaRecord.h"
#include "imagelib/PxMetaStrings.h"
#include "imagelib/PxMetafileDc.h"
#include "imagelib/PxPackedDib.h"

namespace vellumora::imagelib {
namespace {

// A handle with this bit set names a stock object, whose number is in the low bits.
constexpr uint32_t kStock = 0x80000000;
// Caps the handle table however many handles the caller asks for.
constexpr uint32_t kMaxHandles = 65535;

enum Emr : uint32_t {
  kPolyBezier = 2,
  kPolygon = 3,
  kPolyline = 4,
  kPolyBezierTo = 5,
  kPolylineTo = 6,
  kPolyPolyline = 7,
  kPolyPolygon = 8,
  kSetWindowExt = 9,
  kSetWindowOrg = 10,
  kSetViewportExt = 11,
  kSetViewportOrg = 12,
  kEof = 14,
  kSetPixel = 15,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kSetPolyFillMode = 19,
  kSetRop2 = 20,
  kSetBkColor = 25,
  kOffsetClipRgn = 26,
  kMoveTo = 27,
  kExcludeClipRect = 29,
  kIntersectClipRect = 30,
  kScaleViewportExt = 31,
  kScaleWindowExt = 32,
  kSaveDc = 33,
  kRestoreDc = 34,
  kSetWorldTransform = 35,
  kModifyWorldTransform = 36,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrush = 39,
  kDeleteObject = 40,
  kAngleArc = 41,
  kEllipse = 42,
  kRectangle = 43,
  kRoundRect = 44,
  kArc = 45,
  kChord = 46,
  kPie = 47,
  kCreatePalette = 49,
  kLineTo = 54,
  kArcTo = 55,
  kPolyDraw = 56,
  kSetArcDirection = 57,
  kBeginPath = 59,
  kEndPath = 60,
  kCloseFigure = 61,
  kFillPath = 62,
  kStrokeAndFillPath = 63,
  kStrokePath = 64,
  kWidenPath = 66,
  kSelectClipPath = 67,
  kAbortPath = 68,
  kFillRgn = 71,
  kPaintRgn = 74,
  kExtSelectClipRgn = 75,
  kBitBlt = 76,
  kStretchBlt = 77,
  kSetDiBitsToDevice = 80,
  kStretchDiBits = 81,
  kCreateFont = 82,
  kPolyBezier16 = 85,
  kPolygon16 = 86,
  kPolyline16 = 87,
  kPolyBezierTo16 = 88,
  kPolylineTo16 = 89,
  kPolyPolyline16 = 90,
  kPolyPolygon16 = 91,
  kPolyDraw16 = 92,
  kCreateMonoBrush = 93,
  kCreateDibPatternBrush = 94,
  kExtCreatePen = 95,
  kAlphaBlend = 114,
  kSetTextAlign = 22,
  kSetTextColor = 24,
  kExtTextOutA = 83,
  kExtTextOutW = 84,
};

// `count` points from `offset`: 32-bit pairs, or 16-bit with `sixteen`.
PxPolyline ReadPoints(const PxMetaRecord& r, uint64_t offset, uint64_t count, bool sixteen) {
  // A 16-bit point takes 4 bytes and a 32-bit point takes 8.
  const uint64_t size = sixteen ? 4 : 8;
  // The whole run is checked before the reserve, so a huge count raises before any memory is
  // allocated for it.
  r.At(offset, count * size);  // the whole run lies inside the record
  PxPolyline points;
  points.reserve(static_cast<size_t>(count));
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t at = offset + i * size;
    if (sixteen) {
      points.push_back({static_cast<double>(r.I16(at)), static_cast<double>(r.I16(at + 2))});
    } else {
      points.push_back({static_cast<double>(r.I32(at)), static_cast<double>(r.I32(at + 4))});
    }
  }
  return points;
}

PxPointF PointAt(const PxMetaRecord& r, uint64_t offset) {
  return {static_cast<double>(r.I32(offset)), static_cast<double>(r.I32(offset + 4))};
}

// Index 0 and index 18 both give the white brush, and indices 7 and 19 both give the black pen.
// Any index not listed returns a default object, which Select ignores because it is no pen, brush
// or font.
PxMetaObject Stock(uint32_t index) {
  switch (index) {
    case 0:   // white brush
    case 18:  // DC brush
      return PxMetaObject::Brush(0, 0xFFFFFF, 0);
    case 1:
      return PxMetaObject::Brush(0, 0xC0C0C0, 0);
    case 2:
      return PxMetaObject::Brush(0, 0x808080, 0);
    case 3:
      return PxMetaObject::Brush(0, 0x404040, 0);
    case 4:
      return PxMetaObject::Brush(0, 0x000000, 0);
    case 5:
      return PxMetaObject::Brush(1, 0, 0);
    case 6:
      return PxMetaObject::Pen(0, 0, 0xFFFFFF);
    case 7:   // black pen
    case 19:  // DC pen
      return PxMetaObject::Pen(0, 0, 0);
    case 8:
      return PxMetaObject::Pen(5, 0, 0);
    case 10:  // the fixed-pitch fonts
    case 11:
    case 16:
    case 12:  // and the proportional ones, at the platform's default size
    case 13:
    case 14:
    case 17: {
      PxMetaObject font;
      font.kind = PxMetaObject::Kind::kFont;
      const bool fixed = index == 10 || index == 11 || index == 16;
      font.font.face = fixed ? "monospace" : "sans-serif";
      // Only indices 13 and 16 give weight 700; the other stock fonts get 400.
      font.font.weight = index == 13 || index == 16 ? 700 : 400;
      return font;
    }
    default:
      return {};
  }
}

}  // namespace

PxEmfPlayer::PxEmfPlayer(PxMetafileDc* dc, uint32_t handles, const PxLimits& limits,
                         const int32_t* escape)
    : dc_(dc), objects_(std::min(handles, kMaxHandles)), limits_(limits), escape_(escape) {}

bool PxEmfPlayer::Play(const uint8_t* data, size_t size, size_t first) {
  size_t at = first;
  // Each record needs 8 bytes for its type and its length.
  while (at + 8 <= size) {
    // escape_ is read before every record, so setting it stops playback between records.
    if (*escape_ != 0) return true;  // the caller reports the cancel
    // An exhausted work budget ends playback quietly with true, as a cancel does.
    if (!dc_->SpendWork(PxMetafileDc::kWorkPerRecord)) return true;
    const uint32_t type = LoadU32(data + at);
    const uint32_t length = LoadU32(data + at + 4);
    // Comparing length with size - at avoids overflowing at + length. For example, with size 100,
    // at 92 and length 12, 12 > 8 fails the record. A length that is not a multiple of 4 or
    // shorter than the header also fails.
    if (length < 8 || length % 4 != 0 || length > size - at) return false;
    if (type == kEof) return true;
    try {
      Record(type, PxMetaRecord(data + at, length));
    } catch (const PxFailure&) {
      // A record too short for its fields: left out.
    }
    at += length;
  }
  // The result is true only when the records end exactly at the end of the data. Fewer than 8
  // trailing bytes give false.
  return at == size;
}

void PxEmfPlayer::Store(uint32_t handle, PxMetaObject object) {
  // Handle 0 and handles past the table are ignored.
  if (handle > 0 && handle < objects_.size()) objects_[handle] = std::move(object);
}

void PxEmfPlayer::Select(uint32_t handle) {
  const PxMetaObject* object = nullptr;
  PxMetaObject stock;
  // The stock object is built into a local, which `object` points at until the dc call.
  if ((handle & kStock) != 0) {
    stock = Stock(handle & ~kStock);
    object = &stock;
  } else if (handle < objects_.size()) {
    object = &objects_[handle];
  }
  if (object == nullptr) return;
  if (object->kind == PxMetaObject::Kind::kPen) dc_->SelectPen(object->pen);
  if (object->kind == PxMetaObject::Kind::kBrush) dc_->SelectBrush(object->brush);
  if (object->kind == PxMetaObject::Kind::kFont) dc_->SelectFont(object->font);
}

PxMetaObject PxEmfPlayer::FontObject(const PxMetaRecord& r) {
  // The handle, then the logical font: height, width, escapement, orientation, weight (32-bit
  // each), italic, underline, strike-out, character set and four more bytes, then a face name
  // of 32 UTF-16 units.
  PxMetaObject font;
  font.kind = PxMetaObject::Kind::kFont;
  font.font.height = r.I32(12);
  font.font.width = r.I32(16);
  font.font.escapement = r.I32(20);
  font.font.weight = r.I32(28);
  // Italic, underline and strike-out are the bytes right after the five 32-bit fields.
  const uint8_t* flags = r.At(32, 3);
  font.font.italic = flags[0] != 0;
  font.font.underline = flags[1] != 0;
  font.font.strike_out = flags[2] != 0;
  font.font.face =
      PxMetaStrings::ToUtf8(PxMetaStrings::UpToZero(PxMetaStrings::FromUtf16(r.At(40, 64), 32)));
  return font;
}

void PxEmfPlayer::Text(uint32_t type, const PxMetaRecord& r) {
  // Bounds, graphics mode and scales, then the text: reference point, character count, the
  // string's offset, options, rectangle and the advances' offset.
  const PxPointF at{static_cast<double>(r.I32(36)), static_cast<double>(r.I32(40))};
  const uint32_t count = r.U32(44);
  const uint32_t string = r.U32(48);
  const uint32_t options = r.U32(52);
  std::array<double, 4> rectangle{};
  for (int i = 0; i < 4; ++i) rectangle[i] = r.I32(56 + 4 * static_cast<uint64_t>(i));
  const uint32_t dx = r.U32(72);
  const bool wide = type == kExtTextOutW;
  const std::u32string text =
      wide ? PxMetaStrings::FromUtf16(r.At(string, uint64_t{count} * 2), count)
           : PxMetaStrings::FromAnsi(r.At(string, count), count);
  // With the vertical-advance option the advances come in x, y pairs.
  const uint64_t step = (options & 0x2000) != 0 ? 8 : 4;
  std::vector<double> advances;
  // Advances are passed only when the offset is set and the whole array fits in the record. For
  // example, 5 characters with step 4 need 20 bytes. Otherwise the dc gets an empty list.
  if (dx != 0 && r.Holds(dx, uint64_t{count} * step)) {
    advances.reserve(count);
    for (uint32_t i = 0; i < count; ++i) advances.push_back(r.I32(dx + step * i));
  }
  dc_->TextOut(at, text, advances, options, &rectangle);
}

void PxEmfPlayer::Record(uint32_t type, const PxMetaRecord& r) {
  auto u32 = [&](uint64_t offset) { return r.U32(offset); };
  // Coordinates come back as doubles because the dc takes double arguments.
  auto i32 = [&](uint64_t offset) { return static_cast<double>(r.I32(offset)); };
  switch (type) {
    case kPolyBezier:
    case kPolygon:
    case kPolyline:
    case kPolyBezierTo:
    case kPolylineTo:
    case kPolyBezier16:
    case kPolygon16:
    case kPolyline16:
    case kPolyBezierTo16:
    case kPolylineTo16: {
      const bool sixteen = type >= kPolyBezier16;
      // Each 16-bit type sits 83 above its 32-bit counterpart. For example, kPolygon16 gives 86 -
      // 85 + 2 = 3, which is kPolygon.
      const uint32_t base = sixteen ? type - kPolyBezier16 + kPolyBezier : type;
      // The point count is at offset 24 and the points start at 28.
      const PxPolyline points = ReadPoints(r, 28, u32(24), sixteen);
      if (base == kPolygon) {
        dc_->Polygons({points});
      } else if (base == kPolyline) {
        dc_->Polyline(points);
      } else if (base == kPolylineTo) {
        dc_->PolylineTo(points);
      } else {
        // The bases left here are kPolyBezier and kPolyBezierTo, and the flag tells them apart.
        dc_->PolyBezier(points, base == kPolyBezierTo);
      }
      break;
    }
    case kPolyPolyline:
    case kPolyPolygon:
    case kPolyPolyline16:
    case kPolyPolygon16: {
      const bool sixteen = type >= kPolyPolyline16;
      const uint64_t polygons = u32(24);
      const uint64_t total = u32(28);
      // The per-figure counts are range-checked before they are read one by one below. The points
      // follow them.
      r.At(32, polygons * 4);
      uint64_t offset = 32 + polygons * 4;
      const PxPolyline all = ReadPoints(r, offset, total, sixteen);
      std::vector<PxPolyline> pieces;
      uint64_t used = 0;
      for (uint64_t i = 0; i < polygons; ++i) {
        const uint64_t n = u32(32 + 4 * i);
        // Figures stop when the counts pass the total, and the subtraction avoids overflow. For
        // example, a total of 10 with counts 4, 4, 5 keeps two figures, because 5 > 10 - 8.
        if (n > total - used) break;
        pieces.emplace_back(all.begin() + static_cast<ptrdiff_t>(used),
                            all.begin() + static_cast<ptrdiff_t>(used + n));
        used += n;
      }
      if (type == kPolyPolygon || type == kPolyPolygon16) {
        dc_->Polygons(pieces);
      } else {
        dc_->Polylines(pieces);
      }
      break;
    }
    case kPolyDraw:
    case kPolyDraw16: {
      const uint64_t count = u32(24);
      const bool sixteen = type == kPolyDraw16;
      const PxPolyline points = ReadPoints(r, 28, count, sixteen);
      // One type byte per point follows the points.
      const uint8_t* types = r.At(28 + count * (sixteen ? 4 : 8), count);
      dc_->PolyDraw(points, std::vector<uint8_t>(types, types + count));
      break;
    }
    case kSetWindowExt:
      dc_->SetWindowExt(i32(8), i32(12));
      break;
    case kSetWindowOrg:
      dc_->SetWindowOrg(i32(8), i32(12));
      break;
    case kSetViewportExt:
      dc_->SetViewportExt(i32(8), i32(12));
      break;
    case kSetViewportOrg:
      dc_->SetViewportOrg(i32(8), i32(12));
      break;
    case kScaleViewportExt:
      dc_->ScaleViewportExt(i32(8), i32(12), i32(16), i32(20));
      break;
    case kScaleWindowExt:
      dc_->ScaleWindowExt(i32(8), i32(12), i32(16), i32(20));
      break;
    case kSetPixel:
      dc_->SetPixel(PointAt(r, 8), u32(16));
      break;
    case kSetMapMode:
      dc_->SetMapMode(static_cast<int>(u32(8)));
      break;
    case kSetBkMode:
      dc_->SetBackgroundMode(static_cast<int>(u32(8)));
      break;
    case kSetPolyFillMode:
      dc_->SetPolyFillMode(static_cast<int>(u32(8)));
      break;
    case kSetRop2:
      dc_->SetRop2(static_cast<int>(u32(8)));
      break;
    case kSetBkColor:
      dc_->SetBackgroundColour(u32(8) & 0xFFFFFF);
      break;
    case kOffsetClipRgn:
      dc_->OffsetClip(i32(8), i32(12));
      break;
    case kMoveTo:
      dc_->MoveTo(PointAt(r, 8));
      break;
    case kLineTo:
      dc_->LineTo(PointAt(r, 8));
      break;
    case kExcludeClipRect:
      dc_->ExcludeClipRect(i32(8), i32(12), i32(16), i32(20));
      break;
    case kIntersectClipRect:
      dc_->IntersectClipRect(i32(8), i32(12), i32(16), i32(20));
      break;
    case kSaveDc:
      dc_->Save();
      break;
    case kRestoreDc:
      dc_->Restore(r.I32(8));
      break;
    case kSetWorldTransform:
    case kModifyWorldTransform: {
      double xform[6];
      for (int i = 0; i < 6; ++i) xform[i] = r.F32(8 + 4 * i);
      // A set-transform record goes to the same dc call with mode 4. A modify-transform record
      // supplies its own mode right after the six floats.
      dc_->ModifyWorldTransform(xform, type == kSetWorldTransform ? 4 : static_cast<int>(u32(32)));
      break;
    }
    case kSelectObject:
      Select(u32(8));
      break;
    case kDeleteObject:
      // The handle's slot is overwritten with an empty object, so selecting it afterwards changes
      // nothing.
      Store(u32(8), {});
      break;
    case kCreatePen:
      Store(u32(8), PxMetaObject::Pen(u32(12), i32(16), u32(24)));
      break;
    case kExtCreatePen: {
      const uint32_t style = u32(28);
      // A cosmetic pen is one pixel wide whatever its width says.
      const double width = (style & 0x10000) != 0 ? i32(32) : 0;
      PxMetaObject pen = PxMetaObject::Pen(style, width, u32(40));
      if (u32(36) == 1) pen.pen.style = 5;  // a hollow brush draws nothing
      Store(u32(8), pen);
      break;
    }
    case kCreateBrush:
      Store(u32(8), PxMetaObject::Brush(u32(12), u32(16), u32(20)));
      break;
    case kCreateMonoBrush:
    case kCreateDibPatternBrush:
      PatternBrush(r);
      break;
    case kCreateFont:
      Store(u32(8), FontObject(r));
      break;
    case kSetTextAlign:
      dc_->SetTextAlign(u32(8));
      break;
    case kSetTextColor:
      dc_->SetTextColour(u32(8) & 0xFFFFFF);
      break;
    case kExtTextOutA:
    case kExtTextOutW:
      Text(type, r);
      break;
    // The palette takes its handle, replacing any object stored there before. Selecting it does
    // nothing, because kOther is no pen, brush or font.
    case kCreatePalette: {
      PxMetaObject other;
      other.kind = PxMetaObject::Kind::kOther;
      Store(u32(8), other);
      break;
    }
    case kAngleArc:
      dc_->AngleArc(PointAt(r, 8), u32(16), r.F32(20), r.F32(24));
      break;
    case kEllipse:
      dc_->Ellipse(i32(8), i32(12), i32(16), i32(20));
      break;
    case kRectangle:
      dc_->Rectangle(i32(8), i32(12), i32(16), i32(20));
      break;
    case kRoundRect:
      dc_->RoundRect(i32(8), i32(12), i32(16), i32(20), i32(24), i32(28));
      break;
    case kArc:
    case kChord:
    case kPie:
    case kArcTo: {
      const PxMetafileDc::ArcKind kind = type == kArc     ? PxMetafileDc::ArcKind::kArc
                                         : type == kChord ? PxMetafileDc::ArcKind::kChord
                                         : type == kPie   ? PxMetafileDc::ArcKind::kPie
                                                          : PxMetafileDc::ArcKind::kArcTo;
      dc_->Arc(kind, i32(8), i32(12), i32(16), i32(20), PointAt(r, 24), PointAt(r, 32));
      break;
    }
    case kSetArcDirection:
      dc_->SetArcDirection(static_cast<int>(u32(8)));
      break;
    case kBeginPath:
      dc_->BeginPath();
      break;
    case kEndPath:
      dc_->EndPath();
      break;
    case kCloseFigure:
      dc_->CloseFigure();
      break;
    case kFillPath:
      dc_->FillPath();
      break;
    case kStrokeAndFillPath:
      dc_->StrokeAndFillPath();
      break;
    case kStrokePath:
      dc_->StrokePath();
      break;
    case kWidenPath:
      dc_->WidenPath();
      break;
    case kSelectClipPath:
      dc_->SelectClipPath(static_cast<int>(u32(8)));
      break;
    case kAbortPath:
      dc_->AbortPath();
      break;
    case kFillRgn:
    case kPaintRgn:
    case kExtSelectClipRgn:
      Region(type, r);
      break;
    case kBitBlt:
    case kStretchBlt:
    case kSetDiBitsToDevice:
    case kStretchDiBits:
    case kAlphaBlend:
      Bitmap(type, r);
      break;
    default:
      break;  // palettes, colour adjustment, comments...
  }
}

void PxEmfPlayer::PatternBrush(const PxMetaRecord& r) {
  // The offsets and sizes of the bitmap header and bits are relative to the record start.
  const uint64_t info = r.U32(16), info_size = r.U32(20), bits = r.U32(24), bits_size = r.U32(28);
  // The record still stores this brush if the pattern fails to decode.
  PxMetaObject object = PxMetaObject::Brush(1, 0, 0);
  // If the bitmap budget refuses, nothing is stored and the handle keeps whatever it held before.
  if (!dc_->SpendOnBitmap(r.At(info, info_size), static_cast<size_t>(info_size))) return;
  std::shared_ptr<PxImage> pattern =
      PxPackedDib::Decode(r.At(info, info_size), static_cast<size_t>(info_size),
                          r.At(bits, bits_size), static_cast<size_t>(bits_size), limits_);
  if (pattern != nullptr) {
    object.brush.kind = PxBrushPaint::Kind::kPattern;
    object.brush.pattern = std::move(pattern);
  }
  Store(r.U32(8), object);
}

std::vector<std::array<double, 4>> PxEmfPlayer::RegionRects(const PxMetaRecord& r, uint64_t offset,
                                                            uint64_t size) const {
  std::vector<std::array<double, 4>> rects;
  // A region too small for its 32-byte header yields no rectangles.
  if (size < 32) return rects;
  // RGNDATAHEADER: size 32, type 1, count, bytes, bounds; then the rectangles.
  const uint64_t count = r.U32(offset + 8);
  // Each rectangle takes 16 bytes after the header, so a size of 64 allows at most 2.
  if (count > (size - 32) / 16) Raise(PxMetaRecord::kTooShort);
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t at = offset + 32 + 16 * i;
    rects.push_back({static_cast<double>(r.I32(at)), static_cast<double>(r.I32(at + 4)),
                     static_cast<double>(r.I32(at + 8)), static_cast<double>(r.I32(at + 12))});
  }
  return rects;
}

void PxEmfPlayer::Region(uint32_t type, const PxMetaRecord& r) {
  if (type == kExtSelectClipRgn) {
    const uint64_t size = r.U32(8);
    r.At(16, size);
    // The region's combine mode sits at offset 12, just before the region data.
    dc_->SelectClipRects(RegionRects(r, 16, size), static_cast<int>(r.U32(12)), false);
    return;
  }
  const uint64_t size = r.U32(24);
  // A fill-region record carries a brush handle at offset 28, so its region data starts at 32
  // rather than 28.
  const uint64_t at = type == kFillRgn ? 32 : 28;
  r.At(at, size);
  PxBrushPaint brush = dc_->Brush();
  if (type == kFillRgn) {
    const uint32_t handle = r.U32(28);
    PxMetaObject object = (handle & kStock) != 0     ? Stock(handle & ~kStock)
                          : handle < objects_.size() ? objects_[handle]
                                                     : PxMetaObject{};
    // A handle that is not a brush fills nothing.
    if (object.kind != PxMetaObject::Kind::kBrush) return;
    brush = object.brush;
  }
  dc_->FillRects(RegionRects(r, at, size), brush);
}

void PxEmfPlayer::Bitmap(uint32_t type, const PxMetaRecord& r) {
  double x, y, width, height, source_x, source_y, source_width, source_height;
  // This default raster operation applies when the record carries none, as with SetDIBitsToDevice
  // and AlphaBlend.
  uint32_t rop = 0x00CC0020;
  uint64_t info, info_size, bits, bits_size;
  int alpha = -1;
  bool per_pixel_alpha = false;
  // The two DIB-bits records share one layout, and the blit records share another.
  if (type == kStretchDiBits || type == kSetDiBitsToDevice) {
    x = r.I32(24);
    y = r.I32(28);
    source_x = r.I32(32);
    source_y = r.I32(36);
    source_width = r.I32(40);
    source_height = r.I32(44);
    info = r.U32(48);
    info_size = r.U32(52);
    bits = r.U32(56);
    bits_size = r.U32(60);
    if (type == kStretchDiBits) {
      rop = r.U32(68);
      width = r.I32(72);
      height = r.I32(76);
    } else {
      // SetDIBitsToDevice never stretches, so the destination size is the source size.
      width = source_width;
      height = source_height;
    }
  } else {
    x = r.I32(24);
    y = r.I32(28);
    width = r.I32(32);
    height = r.I32(36);
    source_x = r.I32(44);
    source_y = r.I32(48);
    info = r.U32(84);
    info_size = r.U32(88);
    bits = r.U32(92);
    bits_size = r.U32(96);
    if (type == kAlphaBlend) {
      const uint8_t* blend = r.At(40, 4);
      // Byte 2 of the blend function is the constant alpha, and bit 0 of byte 3 asks for per-pixel
      // alpha.
      alpha = blend[2];
      per_pixel_alpha = (blend[3] & 1) != 0;
    } else {
      rop = r.U32(40);
    }
    const bool stretched = type == kStretchBlt || type == kAlphaBlend;
    // BitBlt is unstretched, so its source size equals the destination size.
    source_width = stretched ? r.I32(100) : width;
    source_height = stretched ? r.I32(104) : height;
  }
  if (info_size == 0) {
    // No bitmap: the brush and the raster alone.
    dc_->StretchBlt(nullptr, nullptr, x, y, width, height, 0, 0, 0, 0, rop, -1);
    return;
  }
  std::vector<uint8_t> alpha_plane;
  const uint8_t* info_bytes = r.At(info, info_size);
  // The budget is charged before decoding, so a refused bitmap is never decoded.
  if (!dc_->SpendOnBitmap(info_bytes, static_cast<size_t>(info_size))) return;
  std::shared_ptr<PxImage> image = PxPackedDib::Decode(
      info_bytes, static_cast<size_t>(info_size), r.At(bits, bits_size),
      static_cast<size_t>(bits_size), limits_, per_pixel_alpha ? &alpha_plane : nullptr);
  if (image == nullptr) return;
  // The bitmap transfers of bitmap bits count a bottom-up bitmap's rows from the bottom.
  const bool dib_rows = type == kStretchDiBits || type == kSetDiBitsToDevice;
  if (dib_rows && PxPackedDib::StoredHeight(info_bytes, static_cast<size_t>(info_size)) > 0) {
    // A bottom-up image of height 100 with source_y 10 and source height 20 gives 70 here, which
    // counts the same rows from the top.
    source_y = image->Height() - source_y - source_height;
  }
  dc_->StretchBlt(image.get(), alpha_plane.empty() ? nullptr : alpha_plane.data(), x, y, width,
                  height, source_x, source_y, source_width, source_height, rop, alpha);
}

}  // namespace vellumora::imagelib
