/*
 * Reads or writes the Single and Format print range after the shared start fields. ResetCounts
 * restores the same defaults the fields are declared with.
 */
#include "model/TraceSF.h"

namespace vellumora::model {

// The version is unused. The transfer fails on any failed field or a mismatched tag.
bool TraceSF::Transfer(util::Win32File& file, util::TransferDirection direction, int32_t) {
  util::FieldSequence fields(file, direction);
  MoveStart(fields);
  fields.Bytes(reserved_text).I32(count_kind).I32(page_count).I32(row_count).I32(label_count);
  return fields.ok() && TagIs(tag, kName);
}

void TraceSF::ResetCounts() {
  count_kind = kByPages;
  page_count = 1;
  row_count = 2;
  label_count = 10;
}

}  // namespace vellumora::model
