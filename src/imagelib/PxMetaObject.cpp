/*
 * Builds pen and brush objects from the raw fields of a metafile's create records, keeping only
 * the bits of each field that are used and mapping unknown values to a default.
 */
#include "imagelib/PxMetaObject.h"

namespace vellumora::imagelib {

PxMetaObject PxMetaObject::Pen(uint32_t style, double width, uint32_t colour) {
  PxMetaObject object;
  object.kind = Kind::kPen;
  object.pen.style = static_cast<int>(style & 0x0F);
  // A negative width is taken by its magnitude.
  object.pen.width = width < 0 ? -width : width;
  object.pen.colour = colour & 0xFFFFFF;
  // Bit 0x10000 marks a geometric pen. Bits 0x0F00 choose the end cap, with 0 and any other
  // unknown value giving round.
  object.pen.geometric = (style & 0x10000) != 0;
  const uint32_t cap = style & 0x0F00;
  object.pen.cap = cap == 0x100   ? PxStroker::Cap::kSquare
                   : cap == 0x200 ? PxStroker::Cap::kFlat
                                  : PxStroker::Cap::kRound;
  return object;
}

PxMetaObject PxMetaObject::Brush(uint32_t style, uint32_t colour, uint32_t hatch) {
  PxMetaObject object;
  object.kind = Kind::kBrush;
  object.brush.colour = colour & 0xFFFFFF;
  // The modulo keeps the hatch index in 0..5; for example, 7 becomes 1.
  object.brush.hatch = static_cast<int>(hatch % 6);
  switch (style) {
    case 0:
      object.brush.kind = PxBrushPaint::Kind::kSolid;
      break;
    case 2:
      object.brush.kind = PxBrushPaint::Kind::kHatch;
      break;
    default:  // none, or a pattern the record did not bring: nothing is painted
      object.brush.kind = PxBrushPaint::Kind::kNull;
      break;
  }
  return object;
}

}  // namespace vellumora::imagelib
