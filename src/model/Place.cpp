/*
 * Moves a Place record's tag, six lengths and reserved bytes through the file, checking the tag
 * and, on reading only, that every length is finite.
 */
#include "model/Place.h"

#include <cmath>

#include "util/FieldTransfer.h"

namespace vellumora::model {

bool Place::Transfer(util::Win32File& file, util::TransferDirection direction, int32_t) {
  util::FieldSequence fields(file, direction);
  fields.Bytes(tag)
      .F64(margin_x)
      .F64(margin_y)
      .F64(label_width)
      .F64(label_height)
      .F64(gap_x)
      .F64(gap_y)
      .Bytes(reserved);
  // Writing skips the finiteness test, so any value in memory can still be saved.
  return fields.ok() && TagIs(tag, kName) &&
         (direction == util::TransferDirection::kWrite || Finite());
}

bool Place::Finite() const {
  for (double length : {margin_x, margin_y, label_width, label_height, gap_x, gap_y})
    if (!std::isfinite(length)) return false;
  return true;
}

}  // namespace vellumora::model
