/*
 * Reads or writes the Multiple print range: the inherited start fields, then reserved text and the
 * record bounds, checking the tag.
 */
#include "model/TraceM.h"

namespace vellumora::model {

bool TraceM::Transfer(util::Win32File& file, util::TransferDirection direction, int32_t) {
  util::FieldSequence fields(file, direction);
  MoveStart(fields);
  fields.Bytes(reserved_text).I32(first_record).I32(last_record);
  return fields.ok() && TagIs(tag, kName);
}

}  // namespace vellumora::model
