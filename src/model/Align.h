#pragma once

#include <cstdint>

#include "model/RecordTag.h"
#include "util/Win32File.h"

namespace vellumora::model {

// Alignment of the label text within the label.
struct Align {
  static constexpr const char* kName = "ALIGN";
  static constexpr int32_t kFileBytes = 86;

  enum Horizontal : uint8_t {
    kLeft = 0,
    kCenterLeft = 1,
    kCenter = 2,
    kCenterRight = 3,
    kRight = 4
  };
  enum Vertical : uint8_t { kTop = 0, kMiddle = 1, kBottom = 2 };

  char tag[kTagBytes] = "ALIGN";
  double line_gap = 0;  // extra space between lines, mm
  uint8_t horizontal = kCenterLeft;
  double horizontal_margin = 0;  // mm; used with left and right
  uint8_t vertical = kMiddle;
  double vertical_margin = 0;  // mm; used with top and bottom
  uint8_t reserved[40] = {};

  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);
  // The alignment proper is the same (the editors' "nothing changed" test).
  bool Equals(const Align& other) const;

  bool operator==(const Align&) const = default;
};

}  // namespace vellumora::model
