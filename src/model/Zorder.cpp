/*
 * Moves the drawing-order record and maps between items and positions. Each item's slot in
 * positions holds its drawing position, so lookup by position is a linear scan.
 */
#include "model/Zorder.h"

#include "util/FieldTransfer.h"

namespace vellumora::model {

bool Zorder::Transfer(util::Win32File& file, util::TransferDirection direction, int32_t) {
  util::FieldSequence fields(file, direction);
  fields.Bytes(tag).I16Array(positions).Bytes(reserved).Bytes(reserved_large);
  return fields.ok() && TagIs(tag, kName);
}

int32_t Zorder::ItemAtPosition(int32_t position) const {
  for (int32_t item = 0; item < kItemCount; ++item) {
    // When two items share a position, the lower-numbered item is returned.
    if (positions[item] == position) return item;
  }
  return -1;
}

bool Zorder::SetPosition(int32_t item, int32_t position) {
  if (item < 0 || item >= kItemCount) return false;
  // The position is narrowed to int16 before the comparison, so the stored and compared values are
  // the same.
  int16_t value = static_cast<int16_t>(position);
  if (positions[item] == value) return false;
  positions[item] = value;
  return true;
}

}  // namespace vellumora::model
