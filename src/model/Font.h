#pragma once

#include <cstdint>

#include "model/RecordTag.h"
#include "util/ColorRef.h"
#include "util/Win32File.h"

namespace vellumora::model {

// The label text's font.
struct Font {
  static constexpr const char* kName = "FONT";
  static constexpr int32_t kFileBytes = 108;

  char tag[kTagBytes] = "FONT";
  char face[32] = "Arial";
  int32_t point_size = 90;  // tenths of a point
  int32_t height = -12;     // LOGFONT height: negative = character height
  uint8_t bold = 0;         // created with weight 700 when set
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strike_out = 0;
  util::ColorRef color = 0;
  uint8_t reserved[40] = {};

  void SetDefaults() { *this = Font(); }
  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);

  bool operator==(const Font&) const = default;
};

}  // namespace vellumora::model
