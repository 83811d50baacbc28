/*
 * Moves an alignment record to and from a project file in one fixed field order, and compares two
 * alignments by their settings alone.
 */
#include "model/Align.h"

#include "util/FieldTransfer.h"

namespace vellumora::model {

bool Align::Transfer(util::Win32File& file, util::TransferDirection direction, int32_t) {
  util::FieldSequence fields(file, direction);
  fields.Bytes(tag)
      .F64(line_gap)
      .U8(horizontal)
      .F64(horizontal_margin)
      .U8(vertical)
      .F64(vertical_margin)
      .Bytes(reserved);
  // The tag is checked only after every field has moved, so a read that fills the fields but
  // carries the wrong tag still fails.
  return fields.ok() && TagIs(tag, kName);
}

// Leaves out the tag and the reserved bytes, which the defaulted operator== does compare.
bool Align::Equals(const Align& other) const {
  return horizontal == other.horizontal && horizontal_margin == other.horizontal_margin &&
         vertical == other.vertical && vertical_margin == other.vertical_margin &&
         line_gap == other.line_gap;
}

}  // namespace vellumora::model
