#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Base.h"
#include "model/FormatRow.h"
#include "model/LegacyBytes.h"

namespace vellumora::model {

// The print range of an old project file.
struct LegacyRange {
  uint8_t start_by_place = 0;
  int32_t start_row = 0;
  int32_t start_column = 0;
  int32_t start_place = 0;
  // Single and Format.
  int32_t count_kind = 0;
  int32_t page_count = 0;
  int32_t row_count = 0;
  int32_t label_count = 0;
  // Multiple.
  int32_t first_record = 0;
  int32_t last_record = 0;
};

// An old project in the version-2 arrangement (a version-1 file is converted into it): the
// records of its fixed block, zero wherever the block holds nothing, its print range and the
// kind's content. A Multiple file's record list, which follows the current record in the
// layout of the current files, is not part of it.
struct LegacyImage {
  Base common;
  LegacyRange range;
  std::string text;             // Single
  int32_t current_record = 0;   // Multiple
  std::vector<FormatRow> rows;  // Format
};

// How much of an old file of that version and kind ReadLegacyImage reads: all of a Single or
// Format file (which can be no larger, its texts at most kMaxTextBytes each), the part of a
// Multiple file before its record list.
int64_t LegacyHeadBytes(int32_t version, int32_t project_kind);

// Reads an old project file of version 1 or 2 and project kind (kProjectSingle...) from its
// first LegacyHeadBytes: the fixed block with its tags, the kind's size rule, the print range
// with its tag, then the content. False on any failed read, tag or size check.
bool ReadLegacyImage(LegacyBytes& in, int32_t version, int32_t project_kind, LegacyImage* image);

// The common part of the current project object made from the image: everything zero, the
// current version, and the fields the old block holds.
void ConvertLegacyCommon(const LegacyImage& image, Base& base);

}  // namespace vellumora::model
