/*
 * Decides whether edited record text is refused and which bytes to store, returning the record's
 * own bytes unchanged when the editor gives them back as they were.
 */
#include "tools/record_manager/RecordTextEdit.h"

#include "tools/record_manager/RecordListEdits.h"

namespace vellumora::tools {

std::string_view RecordTextEdit::Refusal(std::string_view text) {
  if (text.empty()) return kNoText;
  return RecordTooLong(text) ? kRecordTooLong : std::string_view();
}

std::string RecordTextEdit::Result(std::string_view edited) const {
  if (edited == bytes_) return bytes_;
  return WithoutCarriageReturns(edited);
}

}  // namespace vellumora::tools
