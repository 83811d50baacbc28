#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/RecordTag.h"
#include "util/ColorRef.h"
#include "util/Win32File.h"

namespace vellumora::model {

// The label's background.
struct Bkgnd {
  static constexpr const char* kName = "BKGND";
  static constexpr int32_t kFileBytes = 384;

  enum Style : uint8_t { kSolid = 0, kHatch = 1, kFixedPattern = 2, kUserPattern = 3 };

  char tag[kTagBytes] = "BKGND";
  uint8_t used = 0;
  uint8_t style = kSolid;
  uint8_t hatch_type = 0;      // the six hatch styles, horizontal .. diagonal cross
  uint8_t mirror_pattern = 0;  // a fixed pattern is mirrored left to right
  uint8_t flip_pattern = 0;    // a fixed pattern's rows are reversed
  util::ColorRef solid_color = 0xE0FFFF;
  util::ColorRef hatch_color = 0x800000;
  util::ColorRef pattern_fore_color = 0xC0C0C0;  // replaces the pattern's black
  util::ColorRef pattern_back_color = 0xFFFFFF;  // replaces the pattern's white
  char fixed_pattern[20] = "wave_1";             // file name in the pattern folder, without ".bmp"
  char user_pattern[160] = {};                   // path of the user's 8 x 8 pattern bitmap
  int16_t ring_limit = 10000;
  uint8_t include_last_gap = 0;
  char reserved[160] = {};

  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);
  // The fixed pattern's bitmap in the pattern folder; empty when the stored name is not a plain
  // file name (a project file must not point the pattern anywhere else).
  std::string GetFixedPatternPath() const;
  // A name that stays inside the pattern folder: no folder separator of either kind and no
  // "..".
  static bool IsPlainPatternName(std::string_view name);

  bool operator==(const Bkgnd&) const = default;
};

}  // namespace vellumora::model
