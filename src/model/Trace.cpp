/*
 * Moves the shared print-start fields in their file order. Transfer applies them alone, and the
 * derived range records reuse the same order before their own fields.
 */
#include "model/Trace.h"

namespace vellumora::model {

// The field order is the file layout. Derived records call this first, then append their own
// fields.
void Trace::MoveStart(util::FieldSequence& fields) {
  fields.Bytes(tag)
      .Bytes(reserved)
      .U8(start_by_place)
      .I32(start_row)
      .I32(start_column)
      .I32(start_place);
}

bool Trace::Transfer(util::Win32File& file, util::TransferDirection direction, int32_t) {
  util::FieldSequence fields(file, direction);
  MoveStart(fields);
  // Fails when any field fails to move, or when the tag does not name this record. The version is
  // ignored.
  return fields.ok() && TagIs(tag, kName);
}

void Trace::ClearStart() {
  start_by_place = 0;
  start_row = 0;
  start_column = 0;
  start_place = 0;
}

}  // namespace vellumora::model
