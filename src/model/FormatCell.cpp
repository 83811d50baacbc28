/*
 * Moves one grid cell: the fixed fields through a field sequence, then the text as a counted
 * string limited to kMaxTextBytes.
 */
#include "model/FormatCell.h"

#include "model/TextLimits.h"
#include "util/CountedString.h"
#include "util/FieldTransfer.h"

namespace vellumora::model {

bool FormatCell::Transfer(util::Win32File& file, util::TransferDirection direction) {
  util::FieldSequence fields(file, direction);
  fields.U8(kind).U8(letter_case).F64(gap).U8(leading).U8(prezero);
  if (!fields.ok()) return false;
  return fields.reading() ? util::ReadCountedString(text, file, kMaxTextBytes)
                          : util::WriteCountedString(text, file, kMaxTextBytes);
}

bool FormatCell::Read(util::Win32File& file) {
  return Transfer(file, util::TransferDirection::kRead);
}

bool FormatCell::Write(util::Win32File& file) const {
  // Transfer is not const because one body serves reading too, so a const write goes through a
  // copy.
  FormatCell copy = *this;
  return copy.Transfer(file, util::TransferDirection::kWrite);
}

}  // namespace vellumora::model
