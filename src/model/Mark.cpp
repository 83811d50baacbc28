/*
 * Transfers a mark's tag and used byte, succeeding only when both moved and the tag is MARK.
 */
#include "model/Mark.h"

#include "util/FieldTransfer.h"

namespace vellumora::model {

bool Mark::Transfer(util::Win32File& file, util::TransferDirection direction, int32_t) {
  util::FieldSequence fields(file, direction);
  fields.Bytes(tag).U8(used);
  return fields.ok() && TagIs(tag, kName);
}

}  // namespace vellumora::model
