#pragma once

#include <cstdint>

#include "model/RecordTag.h"
#include "util/Win32File.h"

namespace vellumora::model {

// Where the labels sit on the sheet, in millimetres.
struct Place {
  static constexpr const char* kName = "PLACE";
  static constexpr int32_t kFileBytes = 228;

  char tag[kTagBytes] = "PLACE";
  double margin_x = 4.76;  // left margin of the first column
  double margin_y = 12.7;  // top margin of the first row
  double label_width = 66.67;
  double label_height = 25.4;
  double gap_x = 3.17;  // between columns
  double gap_y = 0;     // between rows
  char reserved[160] = {};

  // Moves the fields in file order; reading fails on a short file, a wrong tag or a length that
  // is not a finite number (the fields read before the failure stay).
  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);

  // Whether every length is a finite number. One that is not comes only from a damaged file:
  // nothing the program computes from it makes sense.
  bool Finite() const;

  bool operator==(const Place&) const = default;
};

}  // namespace vellumora::model
