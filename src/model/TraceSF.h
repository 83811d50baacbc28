#pragma once

#include <cstdint>

#include "model/Trace.h"

namespace vellumora::model {

// The print range of Single and Format projects: the start, then how much to print.
struct TraceSF : Trace {
  static constexpr int32_t kFileBytes = 249;
  enum CountKind : int32_t { kByPages = 0, kByRows = 1, kByLabels = 2 };

  char reserved_text[160] = {};
  int32_t count_kind = kByPages;
  int32_t page_count = 1;
  int32_t row_count = 2;
  int32_t label_count = 10;

  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);
  // Count kind 0 and the counts 1, 2, 10.
  void ResetCounts();

  bool operator==(const TraceSF&) const = default;
};

}  // namespace vellumora::model
