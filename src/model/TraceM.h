#pragma once

#include <cstdint>

#include "model/Trace.h"

namespace vellumora::model {

// The print range of Multiple projects: the start, then which records to print.
struct TraceM : Trace {
  static constexpr int32_t kFileBytes = 241;

  char reserved_text[160] = {};
  int32_t first_record = 0;  // 0-based
  // 1-based number of the last record (exclusive end); 0 or less, or above the record count,
  // prints through the last record.
  int32_t last_record = -1;

  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);

  bool operator==(const TraceM&) const = default;
};

}  // namespace vellumora::model
