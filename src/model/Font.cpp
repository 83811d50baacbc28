/*
 * Moves the font record to or from a file in its stored field order and fails when a field cannot
 * move or the tag is not "FONT".
 */
#include "model/Font.h"

#include "util/FieldTransfer.h"

namespace vellumora::model {

bool Font::Transfer(util::Win32File& file, util::TransferDirection direction, int32_t) {
  util::FieldSequence fields(file, direction);
  fields.Bytes(tag)
      .Bytes(face)
      .I32(point_size)
      .I32(height)
      .U8(bold)
      .U8(italic)
      .U8(underline)
      .U8(strike_out)
      .U32(color)
      .Bytes(reserved);
  return fields.ok() && TagIs(tag, kName);
}

}  // namespace vellumora::model
