#pragma once

#include <array>
#include <cstdint>

#include "model/FormatCell.h"

namespace vellumora::model {

// One line of the label text: exactly five cells, laid out side by side. New cells are
// default cells; the fifth has no gap after it.
struct FormatRow {
  static constexpr int32_t kCellCount = 5;

  FormatRow() { cells[kCellCount - 1].gap = 0; }

  std::array<FormatCell, kCellCount> cells;

  bool operator==(const FormatRow&) const = default;
};

}  // namespace vellumora::model
