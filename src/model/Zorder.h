#pragma once

#include <cstdint>

#include "model/RecordTag.h"
#include "util/Win32File.h"

namespace vellumora::model {

// Drawing order of the label's ten items: position 0 is drawn first, 9 last (on top).
struct Zorder {
  static constexpr const char* kName = "ZORDER";
  static constexpr int32_t kFileBytes = 400;
  static constexpr int32_t kItemCount = 10;
  // Item numbers.
  static constexpr int32_t kItemImage1 = 0;  // images 1-4: 0-3
  static constexpr int32_t kItemMark1 = 4;   // marks 1-4: 4-7
  static constexpr int32_t kItemBorder = 8;
  static constexpr int32_t kItemText = 9;

  char tag[kTagBytes] = "ZORDER";
  int16_t positions[kItemCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};  // position of each item
  uint8_t reserved[40] = {};
  uint8_t reserved_large[320] = {};

  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);
  // The item drawn at that position (items scanned from 0), or -1.
  int32_t ItemAtPosition(int32_t position) const;
  // Stores the item's position; whether it changed (false for an item outside 0..9).
  bool SetPosition(int32_t item, int32_t position);

  bool operator==(const Zorder&) const = default;
};

}  // namespace vellumora::model
