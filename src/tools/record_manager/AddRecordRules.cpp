/*
 * Decides, from the selection bounds and record count given at construction, which insert
 * positions the add dialog offers, whether a typed text is refused, and where the new record
 * lands.
 */
#include "tools/record_manager/AddRecordRules.h"

#include "tools/record_manager/RecordListEdits.h"

namespace vellumora::tools {

bool AddRecordRules::Enabled(AddPosition position) const {
  switch (position) {
    case AddPosition::kFirst:
      // First needs at least one record; in an empty list Last alone is offered and gives index 0.
      return count_ > 0;
    case AddPosition::kBefore:
    case AddPosition::kAfter:
      return last_ >= 0;
    case AddPosition::kLast:
      return true;
  }
  return false;
}

std::string_view AddRecordRules::Refusal(std::string_view text) {
  if (text.empty()) return kNoText;
  // Measured as stored, without the carriage returns.
  if (RecordTooLong(text) && RecordTooLong(WithoutCarriageReturns(text))) return kRecordTooLong;
  return std::string_view();
}

int AddRecordRules::InsertIndex(AddPosition position) const {
  switch (position) {
    case AddPosition::kFirst:
      return 0;
    case AddPosition::kBefore:
      // With nothing selected first_ equals count_, so Before falls to the end. A selection of
      // 3..5 among 10 records puts Before at 3 and After at 6.
      return first_ < count_ ? first_ : count_;
    case AddPosition::kAfter:
      return last_ >= 0 ? last_ + 1 : count_;
    case AddPosition::kLast:
      return count_;
  }
  return count_;
}

}  // namespace vellumora::tools
