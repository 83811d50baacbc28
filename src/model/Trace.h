#pragma once

#include <cstdint>

#include "model/RecordTag.h"
#include "util/FieldTransfer.h"
#include "util/Win32File.h"

namespace vellumora::model {

// Where printing starts on the first sheet. Places are numbered from 0 row by row.
struct Trace {
  static constexpr const char* kName = "TRACE";
  static constexpr int32_t kFileBytes = 73;

  char tag[kTagBytes] = "TRACE";
  uint8_t reserved[40] = {};
  uint8_t start_by_place = 0;  // start at start_place instead of start_row/start_column
  int32_t start_row = 0;
  int32_t start_column = 0;
  int32_t start_place = 0;

  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);
  // Zeroes the four start fields.
  void ClearStart();

  bool operator==(const Trace&) const = default;

 protected:
  // The fields of the start, for the kind tails that follow them in the same record.
  void MoveStart(util::FieldSequence& fields);
};

}  // namespace vellumora::model
