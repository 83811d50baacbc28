#pragma once

#include <cstdint>

#include "model/RecordTag.h"
#include "util/Win32File.h"

namespace vellumora::model {

// A reserved label item (four per project); drawn as nothing.
struct Mark {
  static constexpr const char* kName = "MARK";
  static constexpr int32_t kFileBytes = 21;

  char tag[kTagBytes] = "MARK";
  uint8_t used = 0;

  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);

  bool operator==(const Mark&) const = default;
};

}  // namespace vellumora::model
