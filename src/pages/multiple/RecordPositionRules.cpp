/*
 * Decides which insert positions are offered and maps a chosen one to a list index, from the shown
 * index and the record count alone.
 */
#include "pages/multiple/RecordPositionRules.h"

#include <algorithm>

namespace vellumora::pages {

bool RecordPositionRules::Enabled(RecordPosition position) const {
  switch (position) {
    case RecordPosition::kLast:
      return true;
    case RecordPosition::kFirst:
      return count_ >= 1;
    case RecordPosition::kBeforeCurrent:
      // With current 0, before-current would land where first does.
      return count_ >= 2 && current_ != 0;
    case RecordPosition::kAfterCurrent:
      // At the last record, after-current would land where last does.
      return count_ >= 2 && current_ != count_ - 1;
  }
  return false;
}

int32_t RecordPositionRules::InsertIndex(RecordPosition position) const {
  int32_t index = current_;
  switch (position) {
    case RecordPosition::kFirst:
      index = 0;
      break;
    case RecordPosition::kAfterCurrent:
      index = current_ + 1;
      break;
    case RecordPosition::kLast:
      index = count_;
      break;
    case RecordPosition::kBeforeCurrent:
      break;
  }
  // Keeps the result in 0..count: current 5 of count 3 with after-current gives 6, returned as 3.
  return std::clamp(index, 0, count_);
}

}  // namespace vellumora::pages
