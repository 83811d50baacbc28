/*
 * Plays a Windows metafile's records onto a PxMetafileDc. Play walks the records by their word
 * counts and checks the cancel flag and the work budget before each record. Record decodes each
 * function's 16-bit parameters, mostly stored last-first, into calls on the device context.
 * Objects created by records fill a fixed-size table, handed out through a min-heap of free slots;
 * select, delete, fill and clip records refer to them by index. Fonts, regions, text and bitmaps
 * each have their own parser.
 */
#include "imagelib/PxWmfPlayer.h"

#include "imagelib/PxMetaRecord.h"
#include "imagelib/PxMetaStrings.h"
#include "imagelib/PxMetafileDc.h"
#include "imagelib/PxPackedDib.h"

namespace vellumora::imagelib {
namespace {

enum Function : uint16_t {
  kEof = 0x0000,
  kSetBkColor = 0x0201,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetRop2 = 0x0104,
  kSetPolyFillMode = 0x0106,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSetViewportOrg = 0x020D,
  kSetViewportExt = 0x020E,
  kOffsetWindowOrg = 0x020F,
  kOffsetViewportOrg = 0x0211,
  kScaleWindowExt = 0x0410,
  kScaleViewportExt = 0x0412,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kExcludeClipRect = 0x0415,
  kIntersectClipRect = 0x0416,
  kArc = 0x0817,
  kEllipse = 0x0418,
  kPie = 0x081A,
  kRectangle = 0x041B,
  kRoundRect = 0x061C,
  kPatBlt = 0x061D,
  kSaveDc = 0x001E,
  kSetPixel = 0x041F,
  kOffsetClipRgn = 0x0220,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kRestoreDc = 0x0127,
  kFillRegion = 0x0228,
  kPaintRegion = 0x012B,
  kSelectClipRegion = 0x012C,
  kSelectObject = 0x012D,
  kChord = 0x0830,
  kSetDibToDev = 0x0D33,
  kPolyPolygon = 0x0538,
  kDibBitBlt = 0x0940,
  kDibStretchBlt = 0x0B41,
  kDibCreatePatternBrush = 0x0142,
  kStretchDib = 0x0F43,
  kDeleteObject = 0x01F0,
  kCreatePalette = 0x00F7,
  kCreatePatternBrush = 0x01F9,
  kCreatePen = 0x02FA,
  kCreateFont = 0x02FB,
  kCreateBrush = 0x02FC,
  kCreateRegion = 0x06FF,
  kSetTextColor = 0x0209,
  kSetTextAlign = 0x012E,
  kTextOut = 0x0521,
  kExtTextOut = 0x0A32,
};

// `count` points of 16-bit x, y pairs from `offset`.
PxPolyline ReadPoints(const PxMetaRecord& r, uint64_t offset, uint64_t count) {
  // Claiming all count * 4 bytes first makes a count larger than the record fail before the
  // reserve allocates room for it.
  r.At(offset, count * 4);
  PxPolyline points;
  points.reserve(static_cast<size_t>(count));
  for (uint64_t i = 0; i < count; ++i) {
    points.push_back({static_cast<double>(r.I16(offset + 4 * i)),
                      static_cast<double>(r.I16(offset + 4 * i + 2))});
  }
  return points;
}

}  // namespace

PxWmfPlayer::PxWmfPlayer(PxMetafileDc* dc, uint16_t objects, const PxLimits& limits,
                         const int32_t* escape)
    : dc_(dc), objects_(objects), limits_(limits), escape_(escape) {
  // With std::greater the heap's top is always the smallest free index, and it starts out holding
  // every slot from 0 to objects - 1.
  std::vector<uint16_t> slots(objects);
  for (uint16_t i = 0; i < objects; ++i) slots[i] = i;
  free_ = decltype(free_)(std::greater<>(), std::move(slots));
}

bool PxWmfPlayer::Play(const uint8_t* data, size_t size, size_t first) {
  size_t at = first;
  // Six bytes are needed to read the 32-bit word count and the 16-bit function.
  while (at + 6 <= size) {
    if (*escape_ != 0) return true;  // the caller reports the cancel
    // An exhausted work budget ends playback as a success, like the end record.
    if (!dc_->SpendWork(PxMetafileDc::kWorkPerRecord)) return true;
    const uint64_t words = LoadU32(data + at);
    const uint16_t function = LoadU16(data + at + 4);
    // A size under three words cannot hold its own header, and one that runs past the buffer ends
    // playback with false, whereas a record that is merely malformed is skipped. For example, at
    // 100 with size 120, 11 words exceed (120 - 100) / 2 = 10.
    if (words < 3 || words > (size - at) / 2) return false;
    if (function == kEof) return true;
    try {
      Record(function, PxMetaRecord(data + at, static_cast<size_t>(words * 2)));
    } catch (const PxFailure&) {
      // A record too short for its fields: left out.
    }
    at += static_cast<size_t>(words * 2);
  }
  return true;
}

void PxWmfPlayer::Create(PxMetaObject object) {
  // A new object takes the lowest free slot, as the platform's player gives them out.
  while (!free_.empty() && objects_[free_.top()].kind != PxMetaObject::Kind::kEmpty) free_.pop();
  if (free_.empty()) return;
  objects_[free_.top()] = std::move(object);
  free_.pop();
}

void PxWmfPlayer::Select(uint16_t index) {
  // Out-of-range indices, regions and other object kinds change nothing in the device context.
  if (index >= objects_.size()) return;
  const PxMetaObject& object = objects_[index];
  if (object.kind == PxMetaObject::Kind::kPen) dc_->SelectPen(object.pen);
  if (object.kind == PxMetaObject::Kind::kBrush) dc_->SelectBrush(object.brush);
  if (object.kind == PxMetaObject::Kind::kFont) dc_->SelectFont(object.font);
}

PxMetaObject PxWmfPlayer::FontObject(const PxMetaRecord& r) {
  // Height, width, escapement, orientation, weight (16-bit each), italic, underline,
  // strike-out, character set and four more bytes, then up to 32 bytes of face name.
  PxMetaObject font;
  font.kind = PxMetaObject::Kind::kFont;
  font.font.height = r.I16(6);
  font.font.width = r.I16(8);
  font.font.escapement = r.I16(10);
  font.font.weight = r.I16(14);
  // The orientation word at offset 12 is not read.
  const uint8_t* flags = r.At(16, 3);
  font.font.italic = flags[0] != 0;
  font.font.underline = flags[1] != 0;
  font.font.strike_out = flags[2] != 0;
  // The face name takes whatever follows offset 24, up to 32 bytes, and is cut at its first zero;
  // a record of 24 bytes or fewer gives an empty name.
  const size_t name = std::min<size_t>(32, r.Size() > 24 ? r.Size() - 24 : 0);
  font.font.face =
      PxMetaStrings::ToUtf8(PxMetaStrings::UpToZero(PxMetaStrings::FromAnsi(r.At(24, name), name)));
  return font;
}

void PxWmfPlayer::Text(uint16_t function, const PxMetaRecord& r) {
  if (function == kTextOut) {
    // Length, the string (padded to whole words), then y and x.
    const uint16_t length = r.U16(6);
    // The string is padded to whole words: a length of 5 takes 6 bytes, so y is read at 14 and x
    // at 16.
    const uint64_t after = 8 + (uint64_t{length} + 1) / 2 * 2;
    const PxPointF at{static_cast<double>(r.I16(after + 2)), static_cast<double>(r.I16(after))};
    dc_->TextOut(at, PxMetaStrings::FromAnsi(r.At(8, length), length), {}, 0, nullptr);
    return;
  }
  // y, x, length, options, the rectangle when the options use it, the string, the advances.
  const PxPointF at{static_cast<double>(r.I16(8)), static_cast<double>(r.I16(6))};
  const uint16_t length = r.U16(10);
  const uint16_t options = r.U16(12);
  uint64_t string = 14;
  std::array<double, 4> rectangle{};
  // When either option bit in this mask is set, four 16-bit rectangle values (8 bytes) come before
  // the string.
  const bool has_rectangle = (options & 0x0006) != 0;
  if (has_rectangle) {
    for (int i = 0; i < 4; ++i) rectangle[i] = r.I16(14 + 2 * i);
    string += 8;
  }
  const std::u32string text = PxMetaStrings::FromAnsi(r.At(string, length), length);
  std::vector<double> advances;
  const uint64_t dx = string + (uint64_t{length} + 1) / 2 * 2;
  // Advances are taken only when the record holds a word for every character; otherwise the list
  // stays empty.
  if (r.Holds(dx, uint64_t{length} * 2)) {
    for (uint16_t i = 0; i < length; ++i) advances.push_back(r.I16(dx + 2 * i));
  }
  dc_->TextOut(at, text, advances, options, has_rectangle ? &rectangle : nullptr);
}

PxMetaObject PxWmfPlayer::RegionObject(const PxMetaRecord& r) const {
  // Header (next, type, count, size, scan count, largest scan, bounds), then the scans: a
  // count of x values, top, bottom, the left-right pairs, the count again.
  PxMetaObject region;
  region.kind = PxMetaObject::Kind::kRegion;
  // The scan count sits at offset 16 and the scans start after the 28-byte header.
  const uint16_t scans = r.U16(16);
  uint64_t at = 28;
  for (uint16_t s = 0; s < scans; ++s) {
    const uint16_t count = r.U16(at);
    const double top = r.I16(at + 2);
    const double bottom = r.I16(at + 4);
    // x values pair up into left and right edges; an odd last value is ignored.
    for (uint16_t i = 0; i + 1 < count; i += 2) {
      region.rects.push_back({static_cast<double>(r.I16(at + 6 + 2 * i)), top,
                              static_cast<double>(r.I16(at + 8 + 2 * i)), bottom});
    }
    // Each scan takes 8 bytes for its count, top, bottom and repeated count, plus 2 per x value,
    // so a scan with 4 values spans 16 bytes.
    at += 8 + 2 * uint64_t{count};
  }
  return region;
}

void PxWmfPlayer::Record(uint16_t function, const PxMetaRecord& r) {
  // Parameters are 16-bit words from offset 6, most given in reverse order (y before x).
  auto p = [&](int i) { return static_cast<double>(r.I16(6 + 2 * static_cast<uint64_t>(i))); };
  switch (function) {
    case kSetBkColor:
      // Colour values keep only their low 24 bits.
      dc_->SetBackgroundColour(r.U32(6) & 0xFFFFFF);
      break;
    case kSetBkMode:
      dc_->SetBackgroundMode(r.U16(6));
      break;
    case kSetMapMode:
      dc_->SetMapMode(r.U16(6));
      break;
    case kSetRop2:
      dc_->SetRop2(r.U16(6));
      break;
    case kSetPolyFillMode:
      dc_->SetPolyFillMode(r.U16(6));
      break;
    case kSetWindowOrg:
      dc_->SetWindowOrg(p(1), p(0));
      break;
    case kSetWindowExt:
      dc_->SetWindowExt(p(1), p(0));
      break;
    case kSetViewportOrg:
      dc_->SetViewportOrg(p(1), p(0));
      break;
    case kSetViewportExt:
      dc_->SetViewportExt(p(1), p(0));
      break;
    case kOffsetWindowOrg:
      dc_->OffsetWindowOrg(p(1), p(0));
      break;
    case kOffsetViewportOrg:
      dc_->OffsetViewportOrg(p(1), p(0));
      break;
    case kScaleWindowExt:
      dc_->ScaleWindowExt(p(3), p(2), p(1), p(0));
      break;
    case kScaleViewportExt:
      dc_->ScaleViewportExt(p(3), p(2), p(1), p(0));
      break;
    case kLineTo:
      dc_->LineTo({p(1), p(0)});
      break;
    case kMoveTo:
      dc_->MoveTo({p(1), p(0)});
      break;
    case kExcludeClipRect:
      dc_->ExcludeClipRect(p(3), p(2), p(1), p(0));
      break;
    case kIntersectClipRect:
      dc_->IntersectClipRect(p(3), p(2), p(1), p(0));
      break;
    case kOffsetClipRgn:
      dc_->OffsetClip(p(1), p(0));
      break;
    case kArc:
    case kPie:
    case kChord: {
      const PxMetafileDc::ArcKind kind = function == kArc   ? PxMetafileDc::ArcKind::kArc
                                         : function == kPie ? PxMetafileDc::ArcKind::kPie
                                                            : PxMetafileDc::ArcKind::kChord;
      // Words 7 to 4 give the bounding box, 3 and 2 the start point, and 1 and 0 the end point.
      dc_->Arc(kind, p(7), p(6), p(5), p(4), {p(3), p(2)}, {p(1), p(0)});
      break;
    }
    case kEllipse:
      dc_->Ellipse(p(3), p(2), p(1), p(0));
      break;
    case kRectangle:
      dc_->Rectangle(p(3), p(2), p(1), p(0));
      break;
    case kRoundRect:
      dc_->RoundRect(p(5), p(4), p(3), p(2), p(1), p(0));
      break;
    case kPatBlt:
      // The raster operation fills words 0 and 1; width and height are turned into edges, so x 10
      // with width 5 gives a right edge of 15.
      dc_->PatBlt(p(5), p(4), p(5) + p(3), p(4) + p(2), r.U32(6));
      break;
    case kSaveDc:
      dc_->Save();
      break;
    case kRestoreDc:
      dc_->Restore(r.I16(6));
      break;
    case kSetPixel:
      // The colour takes words 0 and 1, so the point is read from words 3 and 2.
      dc_->SetPixel({p(3), p(2)}, r.U32(6) & 0xFFFFFF);
      break;
    case kPolygon:
      dc_->Polygons({ReadPoints(r, 8, r.U16(6))});
      break;
    case kPolyline:
      dc_->Polyline(ReadPoints(r, 8, r.U16(6)));
      break;
    case kPolyPolygon: {
      const uint16_t polygons = r.U16(6);
      // A list of per-polygon point counts comes first, then all the points; at advances 4 bytes
      // for each point read.
      uint64_t at = 8 + 2 * uint64_t{polygons};
      std::vector<PxPolyline> pieces;
      for (uint16_t i = 0; i < polygons; ++i) {
        const uint16_t count = r.U16(8 + 2 * uint64_t{i});
        pieces.push_back(ReadPoints(r, at, count));
        at += 4 * uint64_t{count};
      }
      dc_->Polygons(pieces);
      break;
    }
    case kSelectObject:
      Select(r.U16(6));
      break;
    case kDeleteObject: {
      const uint16_t index = r.U16(6);
      if (index < objects_.size() && objects_[index].kind != PxMetaObject::Kind::kEmpty) {
        // The slot is reset to empty and pushed back onto the heap, so the next object created can
        // reuse it.
        objects_[index] = {};
        free_.push(index);
      }
      break;
    }
    case kCreatePen:
      Create(PxMetaObject::Pen(r.U16(6), p(1), r.U32(12)));
      break;
    case kCreateBrush:
      Create(PxMetaObject::Brush(r.U16(6), r.U32(8), r.U16(12)));
      break;
    case kDibCreatePatternBrush: {
      // The brush takes a slot even when its bitmap fails to decode, so later object indices stay
      // in step with the file's.
      PxMetaObject brush = PxMetaObject::Brush(1, 0, 0);
      const uint8_t* packed = r.At(10, 0);
      const size_t size = r.Size() - 10;
      const size_t info = PxPackedDib::InfoSize(packed, size);
      // The bitmap is charged against the work budget before it is decoded; an info size of 0
      // means its header could not be read.
      std::shared_ptr<PxImage> pattern =
          info == 0 || !dc_->SpendOnBitmap(packed, info)
              ? nullptr
              : PxPackedDib::Decode(packed, info, packed + info, size - info, limits_);
      if (pattern != nullptr) {
        brush.brush.kind = PxBrushPaint::Kind::kPattern;
        brush.brush.pattern = std::move(pattern);
      }
      Create(std::move(brush));
      break;
    }
    case kCreateFont:
      Create(FontObject(r));
      break;
    case kSetTextColor:
      dc_->SetTextColour(r.U32(6) & 0xFFFFFF);
      break;
    case kSetTextAlign:
      dc_->SetTextAlign(r.U16(6));
      break;
    case kTextOut:
    case kExtTextOut:
      Text(function, r);
      break;
    case kCreatePalette:
    case kCreatePatternBrush: {
      // These objects are not used, but they still occupy a slot so that indices match the file's
      // numbering.
      PxMetaObject other;
      other.kind = PxMetaObject::Kind::kOther;
      Create(std::move(other));
      break;
    }
    case kCreateRegion:
      Create(RegionObject(r));
      break;
    case kSelectClipRegion: {
      const uint16_t index = r.U16(6);
      if (index < objects_.size() && objects_[index].kind == PxMetaObject::Kind::kRegion) {
        dc_->SelectClipRects(objects_[index].rects, 5, true);
      } else {
        dc_->SelectClipRects({}, 5, true);  // no region: clipping ends
      }
      break;
    }
    case kFillRegion:
    case kPaintRegion: {
      const uint16_t region = r.U16(6);
      if (region >= objects_.size() || objects_[region].kind != PxMetaObject::Kind::kRegion) {
        break;
      }
      // PaintRegion uses the current brush; FillRegion takes a brush object from word 8 and does
      // nothing when that index is not a brush.
      PxBrushPaint brush = dc_->Brush();
      if (function == kFillRegion) {
        const uint16_t index = r.U16(8);
        if (index >= objects_.size() || objects_[index].kind != PxMetaObject::Kind::kBrush) break;
        brush = objects_[index].brush;
      }
      dc_->FillRects(objects_[region].rects, brush);
      break;
    }
    case kDibBitBlt:
    case kDibStretchBlt:
    case kStretchDib:
    case kSetDibToDev:
      Bitmap(function, r);
      break;
    default:
      break;  // palettes, escapes, flood fills...
  }
}

void PxWmfPlayer::Bitmap(uint16_t function, const PxMetaRecord& r) {
  auto p = [&](int i) { return static_cast<double>(r.I16(6 + 2 * static_cast<uint64_t>(i))); };
  // A record of exactly (function >> 8) + 3 words carries no bitmap and one more field.
  const bool no_bitmap = r.Size() == 2 * ((function >> 8) + 3u);
  uint32_t rop = 0x00CC0020;
  double x, y, width, height, source_x, source_y, source_width, source_height;
  uint64_t dib = 0;
  switch (function) {
    case kDibBitBlt:
      rop = r.U32(6);
      source_y = p(2);
      source_x = p(3);
      // Without a bitmap there is one extra word, so each destination field sits one word further
      // on.
      height = p(no_bitmap ? 5 : 4);
      width = p(no_bitmap ? 6 : 5);
      y = p(no_bitmap ? 7 : 6);
      x = p(no_bitmap ? 8 : 7);
      // A plain block transfer copies one to one, so the source size equals the destination size.
      source_width = width;
      source_height = height;
      dib = 22;
      break;
    case kDibStretchBlt:
      rop = r.U32(6);
      source_height = p(2);
      source_width = p(3);
      source_y = p(4);
      source_x = p(5);
      height = p(no_bitmap ? 7 : 6);
      width = p(no_bitmap ? 8 : 7);
      y = p(no_bitmap ? 9 : 8);
      x = p(no_bitmap ? 10 : 9);
      dib = 26;
      break;
    case kStretchDib:
      rop = r.U32(6);
      source_height = p(3);
      source_width = p(4);
      source_y = p(5);
      source_x = p(6);
      height = p(7);
      width = p(8);
      y = p(9);
      x = p(10);
      dib = 28;
      break;
    default:  // set bits to the device: one to one
      source_y = p(3);
      source_x = p(4);
      height = source_height = p(5);
      width = source_width = p(6);
      y = p(7);
      x = p(8);
      dib = 24;
      break;
  }
  // A bitmap-less transfer passes no image, only the destination box and the raster operation.
  if (no_bitmap && function != kStretchDib && function != kSetDibToDev) {
    dc_->StretchBlt(nullptr, nullptr, x, y, width, height, 0, 0, 0, 0, rop, -1);
    return;
  }
  const uint8_t* packed = r.At(dib, 0);
  const size_t size = r.Size() - static_cast<size_t>(dib);
  const size_t info = PxPackedDib::InfoSize(packed, size);
  if (info == 0 || !dc_->SpendOnBitmap(packed, info)) return;
  std::shared_ptr<PxImage> image =
      PxPackedDib::Decode(packed, info, packed + info, size - info, limits_);
  if (image == nullptr) return;
  const bool dib_rows = function == kStretchDib || function == kSetDibToDev;
  // When the stored height is positive, the source y is counted from the other end of the image:
  // for an image height of 100, a source y of 10 and a source height of 20, it becomes 70.
  if (dib_rows && PxPackedDib::StoredHeight(packed, info) > 0) {
    source_y = image->Height() - source_y - source_height;
  }
  dc_->StretchBlt(image.get(), nullptr, x, y, width, height, source_x, source_y, source_width,
                  source_height, rop, -1);
}

}  // namespace vellumora::imagelib
